#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDTextfield;
class RewardDef;
class ScrollContainer;

/// Shows what the first win of a level has paid: the gold, and the cards and the pack one to a page. It grants nothing.
class RewardsPanel : public Component {
public:
    static constexpr const char* BG_REWARDS_PANEL_IMG_NAME = "bg_level_reward";

    RewardsPanel();
    void dispose() override;

    /// Fills the list, once. The pictures of the reward must be loaded.
    void setRewardDef(DefRef<RewardDef> reward);

    /// Counts the gold up and shows off the first item. Only then does the list take touches.
    void performHypeTransition();

    /// Whether a touch that ends on an item was a tap rather than a scroll.
    bool isAtRest() const;

private:
    void createGold();
    void createList();
    void addCards();
    void addPack();
    void createArrows();
    void pulseFirstItem();
    void onHypeOver();

    DefRef<RewardDef> mRewardDef;
    Ref<KDImage> mBG;
    Ref<KDImage> mGoldIcon;
    Ref<KDTextfield> mGoldTextfield;
    Ref<ScrollContainer> mScrollableContainer;
};

}  // namespace brackmoor
