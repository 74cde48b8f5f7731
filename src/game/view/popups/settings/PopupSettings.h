#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class ScrollContainer;
class SettingBlock;

/// A list that leads to how to play, the social network's sign-in or sign-out, the comics and the credits.
class PopupSettings : public PopupStandard {
public:
    /// Retitles the social entry.
    void updateSettingsText(const std::string& title);

    void hideTemporarily(Callback<> then) override;
    void onConnectionChange() override;

protected:
    std::string getBackgroundName() const override { return "settings_bg"; }
    void createUI() override;
    void addButtonsEventListeners() override;
    void removeButtonsEventListeners() override;
    void removeFromStage() override;

private:
    using Action = void (PopupSettings::*)();

    void createEntries();
    Ref<SettingBlock> addEntry(const char* textId, const char* icon, Action action);
    void onEntryTapped(Action action);

    void onHowToPlay();
    void onSocial();
    void onComics();
    void onCredits();

    Ref<ScrollContainer> mList;
    Ref<SettingBlock> mSocialEntry;
};

}  // namespace brackmoor
