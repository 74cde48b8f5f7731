/*
 * Counts an offered match down frame by frame and turns the answer into one of two steps,
 * readMatch or cancelMatch. OK, closing and the end of the time all pass through closeAndThen,
 * which stops the countdown before the chosen step is handed to closePopup. An accepted match is
 * read from the server again before it is entered, and a match that cannot be read or accepted
 * ends in cancelMatch too. setup must run first, as it supplies the match id and the deadline.
 */
#include "game/view/popups/pvp/PopupOpponentFound.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/pvp/PvPQueue.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/utils/TimerUtil.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/popups/pvp/PopupWaitingForOpponent.h"
#include "game/view/social/PlayerPortrait.h"

namespace brackmoor {
namespace {

// Somebody else may have taken the owner's place in the match, and theirs is not ours to end.
void markDeadIfOwn(const std::optional<MatchRecord>& match) {
    if (match && match->hasPlayer(ServerConnection::getAccountId())) {
        InstanceMng::getServerConnection()->setMatchDead(match->id);
    }
}

}  // namespace

// A friend's id needs the box and the text field to be built already, since showFriend measures
// and moves them.
void PopupOpponentFound::setup(const std::string& matchId, const std::string& text, const std::string& friendExtId) {
    mMatchId = matchId;
    setMainFieldText(text);
    if (!friendExtId.empty()) showFriend(friendExtId);

    // The time that the offer has spent behind another popup is gone.
    PvPMatchEvents::stopAcceptanceCountdown();
    // Turns the seconds left into a point in time: 12 seconds left give now + 12000 ms. They are
    // read after the countdown has been stopped, so that they no longer change.
    PvPConnectionMng::smExpirationTime =
        TimerUtil::currentTimeMillis() + std::int64_t{1000} * PvPMatchEvents::smTimeLeftAcceptOpponentFound;
    addEventListener(Event::ENTER_FRAME, this, &PopupOpponentFound::countDown);
}

void PopupOpponentFound::showFriend(const std::string& extId) {
    mOpponentPortrait = addNew<PlayerPortrait>(extId);
    mOpponentPortrait->setPosition(centred(mBox->getWidth(), mOpponentPortrait->getWidth()), mBox->getHeight() * 0.17);
    // The text gives up half its height to make room for the portrait and moves to just below it.
    mInfoTextfield->setHeight(mInfoTextfield->getHeight() / 2);
    mInfoTextfield->setY(mOpponentPortrait->getBounds().bottom());
}

void PopupOpponentFound::onPopupOpenTransitionOver() {
    PopupStandard::onPopupOpenTransitionOver();
    if (!mClosed && mOpponentPortrait) mOpponentPortrait->loadProfilePicture();
}

void PopupOpponentFound::countDown() {
    const std::string seconds = PvPConnectionMng::getTimeTextLeft(/*secondsOnly=*/true);
    // At zero the offer counts as declined. closeAndThen takes this listener away, so the
    // cancelling is not started again on the next frame.
    if (PvPConnectionMng::smExpirationTimeLeft <= 0) return closeAndThen(&PopupOpponentFound::cancelMatch);

    // Rewritten on each frame, hence neither typed out nor accompanied by a sound. It is
    // persistent, so closeAndThen has to remove it.
    InstanceMng::getLogPanel()->setLogText(fmt::format("{} {} {}", TextManager::getText("TID_GEN_WAIT"),
                                                       TextManager::getText("TID_PVP_MATCH_TIME_LEFT"), seconds),
                                           /*persistent=*/true, /*typed=*/false, /*withSound=*/false);
}

void PopupOpponentFound::onAccept(Event& event) {
    event.stopImmediatePropagation();
    closeAndThen(&PopupOpponentFound::readMatch);
}

void PopupOpponentFound::onClose(Event& event) {
    event.stopImmediatePropagation();
    closeAndThen(&PopupOpponentFound::cancelMatch);
}

void PopupOpponentFound::closeAndThen(void (PopupOpponentFound::*step)()) {
    // Must come before the closing: were the time to run out while an accepted popup closes,
    // countDown would call the match off.
    removeEventListener(Event::ENTER_FRAME, this, &PopupOpponentFound::countDown);
    InstanceMng::getLogPanel()->removeLog();
    if (mOpponentPortrait) mOpponentPortrait->cancelProfilePicsLoading();
    closePopup({this, step});
}

void PopupOpponentFound::readMatch() {
    InstanceMng::getServerConnection()->getMatchInfo(mMatchId, {this, &PopupOpponentFound::onMatchRead},
                                                     {this, &PopupOpponentFound::cancelMatch});
}

void PopupOpponentFound::onMatchRead(const std::optional<MatchRecord>& match) {
    // Also guards the uses of the match below, which may be empty when it arrives here.
    if (!PopupWaitingForOpponent::canAccept(match)) return cancelMatch();

    // Set before the branch, because the online set-up popup looks the match up by this id when
    // its own OK is pressed.
    ServerConnection::smCurrentMatchId = mMatchId;
    // In a friend match, the player who does not move first is sent to choose a deck. The first
    // mover, and both players of a match from the queue, go straight on to accept.
    const bool hasYetToChooseDeck = match->isFriendMatch() && !match->isFirstMover(ServerConnection::getAccountId());
    if (hasYetToChooseDeck) {
        InstanceMng::getPopupMng()->openPlayPvPOnlinePopup(/*goToSync=*/true);
    } else {
        PopupWaitingForOpponent::accept(*match);
    }
}

void PopupOpponentFound::cancelMatch() {
    // The match is read afresh to see who is in it now. The message and the leaving of the queue
    // do not wait for the answer, and an empty answer marks nothing dead.
    InstanceMng::getServerConnection()->getMatchInfo(mMatchId, &markDeadIfOwn);
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_PVP_CANCELLED"));
    PvPQueue::leave();
}

void PopupOpponentFound::removeFromStage() {
    disposeAll(mOpponentPortrait);
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::OPPONENT_FOUND_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
