/*
 * Opens the popups for settings, logging out of Facebook, how to play, daily rewards and the two
 * achievements. Each opener asks getPopup for its popup and passes a callback to the same method,
 * so that a request that has to wait can be made again. A null result ends the call; otherwise the
 * popup gets whatever text or data it needs first and is opened last.
 */
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/view/popups/daily/PopupDailyRewards.h"
#include "game/view/popups/milestones/PopupMilestone.h"
#include "game/view/popups/settings/PopupLogoutFromFB.h"
#include "game/view/popups/settings/PopupSettings.h"
#include "game/view/popups/tutorial/PopupHowToPlay.h"

namespace brackmoor {

void KDPopupMng::openSettingsPopup() {
    if (auto popup = getPopup<PopupSettings>(SETTINGS_POPUP_NAME, {this, &KDPopupMng::openSettingsPopup})) {
        popup->openPopup();
    }
}

void KDPopupMng::openLogoutFromFBPopup() {
    if (auto popup = getPopup<PopupLogoutFromFB>(STANDARD_POPUP_NAME, {this, &KDPopupMng::openLogoutFromFBPopup})) {
        popup->setMainFieldText(TextManager::getText("TID_FACEBOOK_LOGOUT_CONFIRMATION"));
        popup->openPopup();
    }
}

void KDPopupMng::openHowToPlayPopup() {
    if (auto popup = getPopup<PopupHowToPlay>(HOW_TO_PLAY_POPUP_NAME, {this, &KDPopupMng::openHowToPlayPopup})) {
        popup->openPopup();
    }
}

void KDPopupMng::openDailyRewardsPopup(DefRef<DailyRewardDef> reward) {
    // Without a reward there is nothing to show, so the call stops before getPopup and leaves no
    // callback behind.
    if (!reward) return;
    if (auto popup =
            getPopup<PopupDailyRewards>(DAILY_REWARDS_POPUP_NAME, {this, &KDPopupMng::openDailyRewardsPopup, reward})) {
        popup->setupPopup(reward);
        popup->openPopup();
    }
}

void KDPopupMng::openMinCardsAchievedPopup() {
    if (auto popup = getPopup<Popup30CardsAchieved>(MIN_CARDS_ACHIEVED_POPUP_NAME,
                                                    {this, &KDPopupMng::openMinCardsAchievedPopup})) {
        popup->openPopup();
    }
}

void KDPopupMng::open250GoldAchievedPopup() {
    if (auto popup =
            getPopup<Popup250GoldGained>(GOLD_250_ACHIEVED_POPUP_NAME, {this, &KDPopupMng::open250GoldAchievedPopup})) {
        popup->setMainFieldText(TextManager::getText("TID_GEN_250_GOLDS"));
        popup->openPopup();
    }
}

}  // namespace brackmoor
