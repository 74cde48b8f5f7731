#pragma once

#include <vector>

#include "game/model/rules/DefRef.h"
#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class DailyRewardDef;
class Date;

/// The seven-day calendar. It pays today's reward once, and only when the server's clock says that it is due. There is
/// no close button unless the claim cannot be made.
class PopupDailyRewards : public PopupStandard {
public:
    /// Starts loading the calendar, with that reward as today's.
    void setupPopup(DefRef<DailyRewardDef> reward);

    void closePopup(Callback<> onClosed = {}) override;
    void onConnectionChange() override;

protected:
    std::string getBackgroundName() const override { return "daily_popup"; }
    void setResourcesToLoad() override;
    void createUI() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override {}
    void onPopupOpenTransitionOver() override;
    void removeFromStage() override;

private:
    void createTiles();
    Ref<Component> addPanel(int column, const char* titleId);
    void createInfoPanel();
    void createRewardPanel();

    void showRewardPanel();
    void dealTiles();
    void dealTile(int index);

    void onClaim();
    void onClaimUnanswered();
    void onServerTime(const Date& now);
    void advanceStreak(const Date& now);
    void grantGold();
    void announceClaim(const Date& now);

    DefRef<DailyRewardDef> mReward;
    std::vector<Ref<Component>> mTiles;
    Ref<Component> mInfoPanel;
    Ref<Component> mRewardPanel;
    Ref<KDButton> mClaimButton;

    /// From the moment that the popup starts to close, no answer of the server grants anything.
    bool mLeaving = false;
};

}  // namespace brackmoor
