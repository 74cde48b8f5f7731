/*
 * Decides when a popup may open and replays the openings that had to wait. A refusal in
 * admitOpening starts the retry timer, and getPopup queues the caller's retry if there is one.
 * showFirstQueuedPopup later runs the newest entry that fits the screen, which goes through
 * admitOpening once more. The timer stops when a tick finds nothing to replay, or finds the way
 * blocked outside a battle.
 */
#include "game/model/popups/KDPopupMng.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/view/popups/Popup.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

void KDPopupMng::dispose() {
    stopRetryTimer();
    mPopupsCatalog.clear();
    mPopupsQueue.clear();
    disposeAll(mPopupShown, mPopupOnBackground);
}

void KDPopupMng::closePopupShown() {
    // The local copy keeps the popup alive while it closes, even if mPopupShown is changed
    // meanwhile.
    if (const auto popup = mPopupShown) popup->closePopup();
}

void KDPopupMng::resumePopupInBackground() {
    if (const auto popup = mPopupOnBackground) popup->openPopup();
}

void KDPopupMng::cleanPopupInBackground() {
    if (const auto popup = mPopupOnBackground) popup->closePopup();
    mPopupOnBackground.reset();
}

void KDPopupMng::removePopup(const std::string& key) {
    mPopupsCatalog.erase(key);
}

void KDPopupMng::abandonPopup(const Ref<Popup>& popup) {
    // The flag is cleared only if the popup was still in the catalogue; otherwise the loading may
    // be that of another popup.
    if (std::erase_if(mPopupsCatalog, [&](const auto& entry) { return entry.second == popup; }) > 0) {
        mPopupLoading = false;
    }
}

void KDPopupMng::purgeAllPopups() {
    mPopupsCatalog.clear();
    mPopupLoading = false;
    // One that was on its way back would otherwise keep every later screen dimmed, and turn up on one of them.
    if (!mPopupShown) disposeAll(mPopupOnBackground);
    std::erase_if(mPopupsQueue, [](const auto& opening) { return opening.replay == Replay::AlsoInBattle; });
}

bool KDPopupMng::isOnBattleScreen() {
    const auto screen = InstanceMng::getCurrentScreen();
    return screen && screen->isBattleScreen();
}

bool KDPopupMng::isOnPvPBattleScreen() {
    return isOnBattleScreen() && InstanceMng::getCurrentScreen()->isPvPBattleScreen();
}

// A popup that has stepped aside still counts as shown, but is no longer in the way.
bool KDPopupMng::admitOpening() {
    const bool popupInTheWay = mPopupShown && mPopupShown != mPopupOnBackground;
    if (!popupInTheWay && !mPopupLoading && !Root::assets()->isLoading()) return true;

    KDDebug::debugTrace("A popup has to wait for its turn");
    startRetryTimer();
    return false;
}

void KDPopupMng::addPopupToQueue(const Callback<>& open, Replay replay) {
    mPopupsQueue.push_back({open, replay});
    KDDebug::debugTrace("Popups waiting: " + std::to_string(mPopupsQueue.size()));
}

// Stricter than admitOpening about the popup shown: one that has stepped aside still blocks a
// replay. mPopupLoading is left to admitOpening, which the replay meets anyway.
bool KDPopupMng::isClearForQueuedPopup() const {
    const auto screen = InstanceMng::getCurrentScreen();
    return screen && !screen->isShowingComic() && !mPopupShown && !Root::assets()->isLoading();
}

void KDPopupMng::showFirstQueuedPopup() {
    const bool inBattle = isOnBattleScreen();
    // Searched from the back, where the newest entry is. In battle, entries for OutsideBattles are
    // passed over and stay queued.
    const auto next = std::find_if(mPopupsQueue.rbegin(), mPopupsQueue.rend(), [&](const auto& opening) {
        return !inBattle || opening.replay == Replay::AlsoInBattle;
    });
    if (next == mPopupsQueue.rend()) return stopRetryTimer();

    // A battle cannot go on without its popup, and no screen load will come to replay it: keep trying.
    if (!isClearForQueuedPopup()) return inBattle ? startRetryTimer() : stopRetryTimer();

    delayedCall(0, next->open);
    // The entry leaves the queue before its call runs, so a second refusal queues it afresh and
    // not twice. A reverse iterator's base lies one element further on, hence the step: for the
    // last of 3 entries, base() is index 3 and the stepped one index 2.
    mPopupsQueue.erase(std::next(next).base());
}

void KDPopupMng::startRetryTimer() {
    constexpr double RETRY_MILLISECONDS = 3000;
    // An id of 0 means that no timer runs; repeated refusals share the one already started.
    if (mQueuedPopupTimerId != 0) return;
    mQueuedPopupTimerId = Timers::setInterval(RETRY_MILLISECONDS, {this, &KDPopupMng::showFirstQueuedPopup});
}

void KDPopupMng::stopRetryTimer() {
    Timers::clear(std::exchange(mQueuedPopupTimerId, 0));
}

}  // namespace brackmoor
