#pragma once

#include "game/view/popups/level/PopupLevelFinished.h"

namespace brackmoor {

class PackDef;
class RewardDef;
class RewardsPanel;
class StarRow;

/// The results of a won level, with its stars and, after a first win, its rewards. All of it has been saved already.
class PopupLevelCompleted : public PopupLevelFinished {
public:
    PopupLevelCompleted() : PopupLevelFinished(/*closeButtonActive=*/false) {}

    void setupPopup(DefRef<LevelDef> level, bool isNewLevel);

    /// None after a replay.
    const Ref<RewardsPanel>& getRewardsPanel() const { return mRewardsPanel; }

    /// The way out of a won battle, also for the popup that opens its reward pack.
    static void returnToMap();

protected:
    std::vector<std::string> getPopupTextures() const override;
    void queueResources(Screen& screen) override;
    void createUI() override;
    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void removeFromStage() override;

private:
    DefRef<RewardDef> getReward() const;
    DefRef<PackDef> getRewardPack() const;
    void slideInRewards();
    void moveOn();

    bool mIsNewLevel = true;
    Ref<StarRow> mStars;
    Ref<RewardsPanel> mRewardsPanel;
};

}  // namespace brackmoor
