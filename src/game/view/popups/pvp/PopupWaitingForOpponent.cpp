/*
 * Polls the server about one match until both players have accepted it, then starts it, or cancels
 * it once the deadline passes or the match is no longer alive. `setup` starts two loops: a frame
 * listener that shows the seconds left, and a delayed call that asks for the match record.
 * `mRequestTimer` governs both, and `stopWaiting` clears it before either way out. The deadline
 * and the opponent's ready flag are statics of `PvPConnectionMng`, so they outlive this popup.
 */
#include "game/view/popups/pvp/PopupWaitingForOpponent.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPQueue.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/utils/TimerUtil.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/indicators/LoadingAnimations.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double FIRST_CHECK_SECONDS = 2;
constexpr double NEXT_CHECK_SECONDS = 3;

// A missing record, an empty status and the dead status all count as not alive. `canAccept` and
// `onMatchInfoACK` read the record only after this has passed.
bool isAlive(const std::optional<MatchRecord>& match) {
    return match && !match->status.empty() && match->status != MatchRecord::STATUS_DEAD;
}

// Both player entries must exist first, so the ready flag alone cannot start a match that lacks
// one. After that, with one acceptance still missing but the flag set, the answer is true.
bool haveBothAccepted(const MatchRecord& match) {
    if (!match.u1 || !match.u2) return false;
    return (match.u1->accepted && match.u2->accepted) || PvPConnectionMng::smOpponentReadyToPlay;
}

}  // namespace

bool PopupWaitingForOpponent::canAccept(const std::optional<MatchRecord>& match) {
    return isAlive(match) && match->hasPlayer(ServerConnection::getAccountId());
}

void PopupWaitingForOpponent::accept(const MatchRecord& match) {
    InstanceMng::getServerConnection()->updateOwnerAcceptedMatch(match);
    // The popup gets only the id and whether the owner moves first; the record itself is fetched
    // afresh by each check.
    InstanceMng::getPopupMng()->openWaitingForOpponentPopup(match.id, TextManager::getText("TID_PVP_SYNC"),
                                                            match.isFirstMover(ServerConnection::getAccountId()));
}

void PopupWaitingForOpponent::createUI() {
    PopupStandard::createUI();
    mAcceptButton->setVisible(false);
    addNew<KDLoadingMC>()->setPosition(mBox->getWidth() / 2, mBox->getHeight() * 0.68);
}

void PopupWaitingForOpponent::setup(const std::string& matchId, const std::string& text, bool ownerStartsFirst) {
    mMatchId = matchId;
    mOwnerStartsFirst = ownerStartsFirst;
    setMainFieldText(text);

    mRequestTimer = true;
    // A configured 30 adds 30,000 milliseconds to the clock. The 64-bit factor keeps an int
    // setting from overflowing in the product.
    PvPConnectionMng::smExpirationTime =
        TimerUtil::currentTimeMillis() + std::int64_t{1000} * Config::getConfig()->getPvPWaitingForOpponentTime();
    addEventListener(Event::ENTER_FRAME, this, &PopupWaitingForOpponent::countDown);
    delayedCall(FIRST_CHECK_SECONDS, this, &PopupWaitingForOpponent::checkIfBothPlayersACK);
}

void PopupWaitingForOpponent::countDown() {
    if (!mRequestTimer) return;
    const std::string seconds = PvPConnectionMng::getTimeTextLeft(/*secondsOnly=*/true);
    if (PvPConnectionMng::smExpirationTimeLeft <= 0) return cancelMatch();

    InstanceMng::getLogPanel()->setLogText(fmt::format("{} {}: {}", TextManager::getText("TID_GEN_WAIT"),
                                                       TextManager::getText("TID_PVP_OPPONENT_WAIT"), seconds),
                                           /*persistent=*/true, /*typed=*/false, /*withSound=*/false);
}

// The frame listener stays attached and idles once the flag is down. Killing the delayed call
// drops a check not yet sent; the flag covers a request already under way, whose answer is then
// ignored.
void PopupWaitingForOpponent::stopWaiting() {
    mRequestTimer = false;
    killDelayedCallsTo(this, &PopupWaitingForOpponent::checkIfBothPlayersACK);
}

// The next check is scheduled only from the callbacks, so one request has its outcome before
// another is sent.
void PopupWaitingForOpponent::checkIfBothPlayersACK() {
    InstanceMng::getServerConnection()->getMatchInfo(mMatchId, {this, &PopupWaitingForOpponent::onMatchInfoACK},
                                                     {this, &PopupWaitingForOpponent::checkAgainLater});
}

void PopupWaitingForOpponent::checkAgainLater() {
    if (mRequestTimer) delayedCall(NEXT_CHECK_SECONDS, this, &PopupWaitingForOpponent::checkIfBothPlayersACK);
}

void PopupWaitingForOpponent::onMatchInfoACK(const std::optional<MatchRecord>& match) {
    // An answer can arrive after the deadline has cancelled the match, and must not start or
    // cancel it again.
    if (!mRequestTimer) return;
    if (!isAlive(match)) return cancelMatch();
    haveBothAccepted(*match) ? startMatch(*match) : checkAgainLater();
}

void PopupWaitingForOpponent::startMatch(const MatchRecord& match) {
    stopWaiting();
    // It must not speak for the opponent of a later match.
    PvPConnectionMng::smOpponentReadyToPlay = false;

    const auto server = InstanceMng::getServerConnection();
    // Only an owner who moves first makes this call; the decks are prepared whoever begins.
    if (mOwnerStartsFirst) server->startMatch(match);
    server->prepareUserDecksInfo(match);
}

// Reached from the frame listener or from a server answer, whichever comes first. Waiting stops
// before anything else, so that the other cannot run this a second time.
void PopupWaitingForOpponent::cancelMatch() {
    stopWaiting();
    InstanceMng::getServerConnection()->setMatchDead(mMatchId);
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_PVP_CANCELLED"));
    PvPQueue::leave();
    closePopup();
}

void PopupWaitingForOpponent::removeFromStage() {
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::WAITING_FOR_OPPONENT_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
