#include "game/model/popups/KDPopupMng.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void KDPopupMng::openShopPackPopup(const Ref<KDShopItem>&) {
    notBuiltYet("KDPopupMng::openShopPackPopup");
}

void KDPopupMng::openShopBoostPopup(const Ref<KDShopItem>&) {
    notBuiltYet("KDPopupMng::openShopBoostPopup");
}

void KDPopupMng::openBuyBoostPopup(const Ref<BoostItem>&) {
    notBuiltYet("KDPopupMng::openBuyBoostPopup");
}

void KDPopupMng::openBuyPostBoostPopup(const Ref<BoostItem>&) {
    notBuiltYet("KDPopupMng::openBuyPostBoostPopup");
}

void KDPopupMng::openUnfoldShopPackPopup(const Ref<KDShopItem>&) {
    notBuiltYet("KDPopupMng::openUnfoldShopPackPopup");
}

void KDPopupMng::openUnfoldRewardPackPopup(DefRef<PackDef>) {
    notBuiltYet("KDPopupMng::openUnfoldRewardPackPopup");
}

void KDPopupMng::openUnfoldDailyRewardPackPopup(DefRef<PackDef>) {
    notBuiltYet("KDPopupMng::openUnfoldDailyRewardPackPopup");
}

}  // namespace brackmoor
