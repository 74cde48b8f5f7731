#pragma once

#include "game/view/popups/shop/PopupUnfoldShopPack.h"

namespace brackmoor {

/// Shows the fixed cards of a level's reward pack, which the win has granted already, and leads back to the map.
class PopupUnfoldRewardPack : public PopupUnfoldShopPack {
public:
    PopupUnfoldRewardPack() : PopupUnfoldShopPack(KDPopupMng::UNFOLD_REWARD_PACK_POPUP_NAME) {}
    using PopupUnfoldShopPack::setupPopupByPackDef;

protected:
    PackRoll rollCardsPack() const override;
    void performOnUnfoldedOps(const PackRoll&) override {}
    void onAcceptPerformActions() override;
};

/// Rolls and grants the pack of a daily reward, from the cards of all factions.
class PopupUnfoldDailyRewardPack : public PopupUnfoldShopPack {
public:
    PopupUnfoldDailyRewardPack() : PopupUnfoldShopPack(KDPopupMng::UNFOLD_DAILY_REWARD_PACK_POPUP_NAME) {}
    using PopupUnfoldShopPack::setupPopupByPackDef;

protected:
    PackRoll rollCardsPack() const override { return rollPack(*mPackDef); }
    void performOnUnfoldedOps(const PackRoll& cards) override;
};

}  // namespace brackmoor
