/*
 * Opens the popups for buying shop items and boosts and for unfolding packs. Each opener binds its
 * arguments into a callback, asks getPopup for the popup, hands it the data and then opens it. The
 * post boost and the reward pack pass Replay::AlsoInBattle; the others leave the replay argument
 * out.
 */
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/popups/shop/PopupBuyBoost.h"
#include "game/view/popups/shop/PopupShopItem.h"
#include "game/view/popups/shop/PopupUnfoldRewardPack.h"
#include "game/view/shop/KDShopItem.h"

namespace brackmoor {

void KDPopupMng::openShopPackPopup(const Ref<KDShopItem>& item) {
    if (const auto popup =
            getPopup<PopupShopPack>(SHOP_PACK_POPUP_NAME, {this, &KDPopupMng::openShopPackPopup, item})) {
        popup->setupPopup(item);
        popup->openPopup();
    }
}

void KDPopupMng::openShopBoostPopup(const Ref<KDShopItem>& item) {
    const Callback<> retry{this, &KDPopupMng::openShopBoostPopup, item};
    if (const auto popup = getPopup<PopupShopBoost>(SHOP_BOOST_POPUP_NAME, retry)) {
        popup->setupPopup(item);
        popup->openPopup();
    }
}

void KDPopupMng::openBuyBoostPopup(const Ref<BoostItem>& item, DefRef<BoostDef> boost) {
    // Either argument alone is enough; only a call with neither is dropped.
    if (!item && !boost) return;
    const Callback<> retry{this, &KDPopupMng::openBuyBoostPopup, item, boost};
    if (const auto popup = getPopup<PopupBuyBoost>(BUY_BOOST_POPUP_NAME, retry)) {
        // The item decides when there is one: given an item with boost A and a `boost` of B, the
        // popup is set up with A. Without an item, `boost` is used and the popup gets a null item.
        popup->setupPopup(item ? item->getBoostDef() : boost, item);
        popup->openPopup();
    }
}

void KDPopupMng::openBuyPostBoostPopup(DefRef<BoostDef> boost) {
    const Callback<> retry{this, &KDPopupMng::openBuyPostBoostPopup, boost};
    if (const auto popup = getPopup<PopupBuyPostBoost>(BUY_POST_BOOST_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        popup->setupPopup(boost);
        popup->openPopup();
    }
}

void KDPopupMng::openUnfoldShopPackPopup(const Ref<KDShopItem>& item) {
    const Callback<> retry{this, &KDPopupMng::openUnfoldShopPackPopup, item};
    if (const auto popup = getPopup<PopupUnfoldShopPack>(UNFOLD_SHOP_PACK_POPUP_NAME, retry)) {
        // The shop refreshes only once the popup is at hand, so a request that has to wait leaves
        // the shop as it is. The null check covers a call made while no shop screen is current.
        if (const auto shop = KDShopScreen::current()) shop->refreshContainer(/*keepEmpty=*/true);
        popup->setupPopupByShopItem(item);
        popup->openPopup();
    }
}

void KDPopupMng::openUnfoldRewardPackPopup(DefRef<PackDef> pack) {
    const Callback<> retry{this, &KDPopupMng::openUnfoldRewardPackPopup, pack};
    if (const auto popup =
            getPopup<PopupUnfoldRewardPack>(UNFOLD_REWARD_PACK_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        popup->setupPopupByPackDef(pack);
        popup->openPopup();
    }
}

void KDPopupMng::openUnfoldDailyRewardPackPopup(DefRef<PackDef> pack) {
    const Callback<> retry{this, &KDPopupMng::openUnfoldDailyRewardPackPopup, pack};
    if (const auto popup = getPopup<PopupUnfoldDailyRewardPack>(UNFOLD_DAILY_REWARD_PACK_POPUP_NAME, retry)) {
        popup->setupPopupByPackDef(pack);
        popup->openPopup();
    }
}

}  // namespace brackmoor
