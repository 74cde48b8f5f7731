#include "game/model/popups/KDPopupMng.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void KDPopupMng::openSettingsPopup() {
    notBuiltYet("KDPopupMng::openSettingsPopup");
}

void KDPopupMng::openLogoutFromFBPopup() {
    notBuiltYet("KDPopupMng::openLogoutFromFBPopup");
}

void KDPopupMng::openHowToPlayPopup() {
    notBuiltYet("KDPopupMng::openHowToPlayPopup");
}

void KDPopupMng::openDailyRewardsPopup(DefRef<DailyRewardDef>) {
    notBuiltYet("KDPopupMng::openDailyRewardsPopup");
}

void KDPopupMng::openMinCardsAchievedPopup() {
    notBuiltYet("KDPopupMng::openMinCardsAchievedPopup");
}

void KDPopupMng::open250GoldAchievedPopup() {
    notBuiltYet("KDPopupMng::open250GoldAchievedPopup");
}

}  // namespace brackmoor
