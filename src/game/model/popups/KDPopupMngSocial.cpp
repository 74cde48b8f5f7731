/*
 * Opens the popups about lives, map unlocking, notifications and inviting friends. Each opener
 * hands getPopup a callback to itself for a request that has to wait, and does nothing more when
 * the result is null. Only the lives popup chooses its replay mode by the current screen.
 */
#include "game/model/popups/KDPopupMng.h"
#include "game/view/popups/social/PopupLives.h"
#include "game/view/popups/social/PopupNotifications.h"
#include "game/view/popups/social/PopupUnlockMap.h"

namespace brackmoor {

void KDPopupMng::openLivesPopup() {
    // After a defeat this popup is the only way off the battle screen.
    const auto replay = isOnBattleScreen() ? Replay::AlsoInBattle : Replay::OutsideBattles;
    // The mode is worked out on each call, so a request repeated after the battle goes by the
    // screen showing then.
    if (const auto popup = getPopup<PopupLives>(LIVES_POPUP_NAME, {this, &KDPopupMng::openLivesPopup}, replay)) {
        popup->setupPopup();
        popup->openPopup();
    }
}

void KDPopupMng::openUnlockMapPopup() {
    const Callback<> retry(this, &KDPopupMng::openUnlockMapPopup);
    if (const auto popup = getPopup<PopupUnlockMap>(UNLOCK_MAP_POPUP_NAME, retry)) popup->openPopup();
}

void KDPopupMng::openNotificationsPopup() {
    const Callback<> retry(this, &KDPopupMng::openNotificationsPopup);
    if (const auto popup = getPopup<PopupNotifications>(NOTIFICATIONS_POPUP_NAME, retry)) popup->openPopup();
}

void KDPopupMng::openSendLivesPopup(const std::vector<SocialNotification>& entries) {
    // The entries go into the callback, so a repeated call offers the same list.
    const Callback<> retry(this, &KDPopupMng::openSendLivesPopup, entries);
    if (const auto popup = getPopup<PopupSendLives>(RANDOM_LIVES_NOTIFICATIONS_POPUP_NAME, retry)) {
        popup->setNotificationsLogicVector(entries);
        popup->openPopup();
    }
}

void KDPopupMng::openInviteFriendsPopup() {
    const Callback<> retry(this, &KDPopupMng::openInviteFriendsPopup);
    if (const auto popup = getPopup<PopupInviteFriends>(INVITE_FRIENDS_POPUP_NAME, retry)) popup->openPopup();
}

}  // namespace brackmoor
