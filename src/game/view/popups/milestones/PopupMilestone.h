#pragma once

#include <string_view>

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class UserData;

/// A greeting that each player gets once. It counts as shown when it has slid in; accepting it leads to another screen.
class PopupMilestone : public PopupStandard {
protected:
    using FlagSetter = void (UserData::*)(bool);

    /// `destination` is one of the `Navigation` events.
    PopupMilestone(const char* catalogKey, FlagSetter markShown, std::string_view destination)
        : mCatalogKey(catalogKey), mMarkShown(markShown), mDestination(destination) {}

    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void removeFromStage() override;

private:
    void goToDestination();

    const char* mCatalogKey;
    FlagSetter mMarkShown;
    std::string_view mDestination;
};

/// The collection can fill a deck, which opens the deck builder and PvP.
class Popup30CardsAchieved : public PopupMilestone {
public:
    Popup30CardsAchieved();

protected:
    std::string getBackgroundName() const override { return "popup_extended"; }
    void setResourcesToLoad() override;
    void createUI() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override;
    void removeFromStage() override;

private:
    /// Answers where the band ends.
    double addBand(double top, const char* badgeName, const char* titleId, const char* descriptionId);
    void addPlate(double left, double centreY, const char* badgeName);
};

/// The player has gold enough for a visit to the shop.
class Popup250GoldGained : public PopupMilestone {
public:
    Popup250GoldGained();

protected:
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override;
};

}  // namespace brackmoor
