#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDButton;
class Screen;
class TouchEvent;

/// The panel that drops from the top right corner of every screen, with buttons for music, effects, settings and exit.
/// Closing it saves the player's choices.
class OptionsPanel : public Component {
public:
    /// How much of the panel shows while it is hidden.
    static constexpr double VERTICAL_OFFSET_HIDDEN = 40;

    explicit OptionsPanel(Screen& screen);

    void dispose() override;

    /// Starts a slide to the other position; closing a hidden panel does nothing.
    void showPanel(bool open);

    /// Changes only when a slide ends.
    bool isPanelShown() const { return mPanelShown; }
    bool isPanelMoving() const { return mMoving; }

    /// A disabled panel does not open.
    void setEnabled(bool enabled);

    bool areCreditsBeingShown() const { return mCreditsShown; }
    void setCreditsBeingShown(bool shown) { mCreditsShown = shown; }

protected:
    void init() override;

private:
    Ref<KDButton> addButton(const std::string& name, const std::string& upTexture, const std::string& downTexture,
                            void (OptionsPanel::*action)());
    void layOutButtons();

    void onBackgroundTouch(TouchEvent& event);
    void onSlideOver(bool shown);
    void setPanelShown(bool shown);

    void onButtonTriggered(void (OptionsPanel::*action)());
    void toggleMusic();
    void toggleEffects();
    void openSettings();
    void exitScreen();
    void refreshSettingsButton();
    void refreshSoundButtons();

    Weak<Screen> mScreen;
    Ref<Component> mBackground;
    Ref<KDButton> mMusicButton;
    Ref<KDButton> mSoundButton;
    Ref<KDButton> mSettingsButton;
    Ref<KDButton> mExitButton;
    bool mPanelShown = false;
    bool mMoving = false;
    bool mEnabled = true;
    bool mCreditsShown = false;
};

}  // namespace brackmoor
