/*
 * Opens the popup that ends a PvP battle: decided, drawn or out of step. Each opener first makes
 * sure that a PvP battle screen is showing, then asks for its popup with Replay::AlsoInBattle,
 * since the result belongs on that very screen. The check runs again on a repeated call, so a late
 * result is dropped once the screen is gone.
 */
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/popups/pvp/PopupPvPMatchOver.h"

namespace brackmoor {

void KDPopupMng::openPvPMatchOverPopup(const Ref<UserBattleInfo>& winner, int ratingChange,
                                       const std::string& extraText, bool friendMatch) {
    if (!isOnPvPBattleScreen()) return;
    const Callback<> retry{this, &KDPopupMng::openPvPMatchOverPopup, winner, ratingChange, extraText, friendMatch};
    if (const auto popup = getPopup<PopupPvPMatchOver>(PVP_MATCH_OVER_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        popup->setupPopup(winner, ratingChange, extraText, friendMatch);
        popup->openPopup();
    }
}

void KDPopupMng::openPvPMatchDrawPopup() {
    if (!isOnPvPBattleScreen()) return;
    const Callback<> retry{this, &KDPopupMng::openPvPMatchDrawPopup};
    if (const auto popup = getPopup<PopupPvPMatchDraw>(PVP_MATCH_DRAW_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        popup->openPopup();
    }
}

void KDPopupMng::openPvPMatchDesyncrhonizedPopup() {
    if (!isOnPvPBattleScreen()) return;
    const Callback<> retry{this, &KDPopupMng::openPvPMatchDesyncrhonizedPopup};
    if (const auto popup =
            getPopup<PopupPvPMatchDesynchronized>(PVP_MATCH_DESYNCHRONIZED_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        // There is no winner to name and no rating change to show, so null and 0 are passed and
        // the text alone explains the end.
        popup->setupPopup(nullptr, 0, TextManager::getText("TID_GEN_DESYNC"));
        popup->openPopup();
    }
}

}  // namespace brackmoor
