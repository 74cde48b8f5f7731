/*
 * Runs a battle between two people, either online or on one shared device, by replacing the steps
 * of the base engine that differ. Online, the owner's turn is recorded and packed for sending,
 * while the opponent's turn is polled from the match record, stored in the shared PvPConnectionMng
 * data and then replayed. The notification turn id kept there tells a new round from one already
 * taken, and lets late answers be ignored. Every way the battle can end goes through onBattleOver,
 * which acts once, cleans up first and then chooses the outcome.
 */
#include "game/model/battle/BattleEnginePvP.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/screens/battle/KDBattleScreenPvP.h"
#include "game/screens/battle/TurnReplay.h"
#include "game/userdata/UserBattleInfoPvP.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using Flow = PvPConnectionMng;

constexpr double POLL_SECONDS = 5;

void readCurrentMatch(const ServerConnection::OnMatch& onMatch, const Callback<>& onFailure = {}) {
    InstanceMng::getServerConnection()->getMatchInfo(ServerConnection::smCurrentMatchId, onMatch, onFailure);
}

}  // namespace

// Null unless the current engine is of this kind, online, running, and its screen is fully loaded.
// The screen is asked last, after the engine is known to exist.
Ref<BattleEnginePvP> BattleEnginePvP::getRunningOnlineMatch() {
    const auto engine = as<BattleEnginePvP>(InstanceMng::getBattleEngine());
    const bool running = engine && engine->isOnlineMatch() && engine->isRunning();
    return running && engine->getScreen()->isFullyLoaded() ? engine : nullptr;
}

Ref<KDBattleScreenPvP> BattleEnginePvP::getScreen() const {
    return as<KDBattleScreenPvP>(getBattleScreen());
}

// Start

bool BattleEnginePvP::getOwnerMovesFirst() const {
    // What both devices agreed on wins, even when it is false; a coin is tossed just when nothing
    // was agreed.
    const auto agreed = Root::smBattleData.mOwnerMovesFirst;
    return agreed ? *agreed : Utils::randomInt(0, 1) == 0;
}

void BattleEnginePvP::setupUserInfos() {
    setSides(make<UserBattleInfoPvP>(true, isOnlineMatch()), make<UserBattleInfoPvP>(false, isOnlineMatch()));
}

void BattleEnginePvP::startBattle() {
    BattleEngine::startBattle();
    // If the opponent begins, this starts the polling. On the owner's own turn it returns without
    // doing anything.
    checkIfMatchExists();
}

// The steps of a turn

void BattleEnginePvP::onStateOwnerAdvanceTurn() {
    // The opponent's last round has been played. Left in place, it would make
    // checkSavedCardsForResume report a round that is waiting, and takeRound would refuse the next
    // one.
    Flow::smPvPBattleData.save.reset();
    BattleEngine::onStateOwnerAdvanceTurn();
}

// An online opponent's hand comes with the round.
void BattleEnginePvP::onStateOpponentAdvanceTurn() {
    if (!isOnlineMatch()) return BattleEngine::onStateOpponentAdvanceTurn();
    managePortraitsRotation();
    notifyPlayersAdvanceTurn();
}

void BattleEnginePvP::onOwnerCardsDealed() {
    if (!isOnlineMatch()) return;
    // The save object has to be prepared before the cards of the new hand are stored in it.
    Flow::prepareSaveObj(mCurrentTurnId, getOwnerStartsFirst());
    for (const auto& [slot, card] : getOwnerBattleInfo()->getPlayableCardsCatalog()) Flow::storePlayableCard(*card);
}

// An online opponent's moves are replayed, so no listeners, timer or attack button are set up for
// them. On a shared device both players get the listeners, but no timer.
void BattleEnginePvP::onStateMovingCards() {
    mBattleStateId = BATTLE_STATE_PLAYER_MOVING_CARDS;
    if (isOnlineMatch() && !isOwnerTurn()) return getScreen()->getReplay()->playMoves();

    checkCardsEventsListeners();
    if (!isOnlineMatch()) return;
    enableAttack(true);
    getScreen()->requestPvPTimer(true);
    getScreen()->lockUI(false);
}

void BattleEnginePvP::onAttackingState() {
    if (isOnlineMatch() && isOwnerTurn()) {
        // The turn is packed before the base engine starts the attack.
        Flow::packageSaveObjForSending();
        getScreen()->requestPvPTimer(false);
    }
    BattleEngine::onAttackingState();
}

// The opponent's round

bool BattleEnginePvP::checkSavedCardsForResume() const {
    const auto& inHand = Flow::smPvPBattleData;
    return isOnlineMatch() && inHand.save && inHand.dataReady && inHand.ua != ServerConnection::getAccountId();
}

void BattleEnginePvP::checkIfMatchExists() {
    if (!ServerConnection::isOnline() || !isOnlineMatch() || isOwnerTurn()) return;
    readCurrentMatch({this, &BattleEnginePvP::onPollAnswer});
}

// Asks again after a pause unless the news has ended the wait. The pending call is killed first,
// so that polls do not pile up when this is reached by more than one path.
void BattleEnginePvP::onPollAnswer(const std::optional<MatchRecord>& match) {
    if (!isRunning() || (match && takeNews(*match))) return;
    killDelayedCallsTo(this, &BattleEnginePvP::checkIfMatchExists);
    delayedCall(POLL_SECONDS, this, &BattleEnginePvP::checkIfMatchExists);
}

// Looks for a round alone; a dead or surrendered match is left to takeNews.
void BattleEnginePvP::onNewRoundAnnounced() {
    readCurrentMatch({this, [this](const std::optional<MatchRecord>& match) {
                          if (match && isRunning()) takeRound(*match);
                      }});
}

void BattleEnginePvP::onWaitExpired() {
    if (!ServerConnection::isOnline()) return onMatchDesynchronizedPerformOps(true);

    // The turn id is remembered when the question is sent. If it was 4 and a round of turn 5 is
    // taken meanwhile, it becomes 6, and the late answer, good or bad, no longer ends the battle.
    const auto stillWaiting = [this, turnId = Flow::smNotificationTurnId] {
        return isRunning() && Flow::smNotificationTurnId == turnId;
    };
    const auto onMatch = [=, this](const std::optional<MatchRecord>& match) {
        if (stillWaiting()) onLastMatchDBCheckACK(match);
    };
    const auto onFailure = [=, this] {
        if (stillWaiting()) onMatchDesynchronizedPerformOps(true);
    };
    readCurrentMatch({this, onMatch}, {this, onFailure});
}

void BattleEnginePvP::onLastMatchDBCheckACK(const std::optional<MatchRecord>& match) {
    // The record may hold a round or an ending that no poll has picked up yet, so it gets a last
    // chance before the battle is decided.
    if (match && takeNews(*match)) return;

    const std::string status = match ? match->status : "";
    if (status == MatchRecord::STATUS_ACTIVE) {
        // Ends the battle before the message is set, because the cleanup removes the log.
        onBattleOver(/*won=*/true);
        return InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_PVP_ENEMY_DISCONNECTED"));
    }
    // An opponent who has finished the match never got the owner's round, and has booked the win.
    onMatchDesynchronizedPerformOps(status == MatchRecord::STATUS_FINISHED || Flow::smNotificationTurnId > -1);
}

// Answers whether the record settled the wait. False means there was nothing to act on, and the
// poll goes on.
bool BattleEnginePvP::takeNews(const MatchRecord& match) {
    const std::string ownerId = ServerConnection::getAccountId();
    if (match.status == MatchRecord::STATUS_DEAD) {
        onMatchDesynchronizedPerformOps();
    } else if (match.isSurrenderedTo(ownerId)) {
        // Without an opponent or a rating in the record, 0 is passed on.
        PvPMatchEvents::onMatchFinished(match.getOpponentOf(ownerId).value_or(MatchPlayer{}).elo.value_or(0));
    } else {
        return takeRound(match);
    }
    return true;
}

// A round that comes while another turn is still being played stays in the record, for the first poll of the next wait.
bool BattleEnginePvP::takeRound(const MatchRecord& match) {
    // Refuses during the owner's turn, and while an earlier round is still waiting, which would
    // otherwise be overwritten.
    if (isOwnerTurn() || checkSavedCardsForResume()) return false;
    if (!match.isNewRoundFor(ServerConnection::getAccountId(), Flow::smNotificationTurnId)) return false;

    // The wait is over, so the next poll is cancelled before anything else happens.
    killDelayedCallsTo(this, &BattleEnginePvP::checkIfMatchExists);
    getScreen()->onNewPvPRoundReceivedPerformCommonOps();
    // Moves past the round just taken, so that the next check measures against the new id. A round
    // of turn 5 sets it to 6.
    Flow::smNotificationTurnId = *match.turnId + 1;
    // A record without battle data is stored as an empty turn, so the save is present either way.
    // The writer goes along because checkSavedCardsForResume compares it with the owner.
    Flow::smPvPBattleData = {.save = match.battleData.value_or(TurnRecord{}), .dataReady = true, .ua = match.writerUid};
    // Deals right away if the battle is already waiting for these cards; in any other state the
    // stored round stays until it is needed.
    if (getPlayersStateId() == STATE_OPPONENT_RECEIVING_CARDS_FROM_DECK) getScreen()->dealOpponentCardsToDeck();
    return true;
}

// The end

void BattleEnginePvP::onMatchDesynchronizedPerformOps(bool asLoss) {
    if (!isRunning()) return;
    // Either a loss or a plain desynchronization, not both. It comes before the message, which the
    // cleanup would remove again.
    onBattleOver(false, asLoss, !asLoss);
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_GEN_DESYNC"));
}

// Whatever is open closes first: finishing the tweens then takes it off the stage, and the result has its turn.
void BattleEnginePvP::onBattleOverCommonOps() {
    getScreen()->closeOverlays();
    BattleEngine::onBattleOverCommonOps();
    getScreen()->requestPvPTimer(false);
    getScreen()->requestOpponentPvPTimer(false);
    InstanceMng::getLogPanel()->removeLog();
    Flow::smUserInPvPBattle = false;
    Flow::smUserSettingUpForMatch = false;
    Flow::smOpponentReadyToPlay = false;
}

// A call after the battle has ended does nothing, so a late answer cannot bring up a second
// result. The flags are read in order: won goes before lost, and lost before desynchronized. With
// none of them set, the hit points decide.
void BattleEnginePvP::onBattleOver(bool won, bool lost, bool desynchronized) {
    if (!isRunning()) return;
    onBattleOverCommonOps();
    if (won) {
        if (isOnlineMatch()) InstanceMng::getServerConnection()->setMatchAsFinished();
        endInVictory();
    } else if (lost) {
        endInDefeat();
    } else if (desynchronized) {
        PvPMatchEvents::onPvPMatchDesyncrhonized();
    } else {
        endByHitPoints();
    }
}

void BattleEnginePvP::endByHitPoints() {
    // The device that replays the last turn is the last to need the record.
    if (isOnlineMatch() && !isOwnerTurn()) InstanceMng::getServerConnection()->setMatchAsFinished();

    // The owner is looked at first, so the second test is reached just when the owner has fallen:
    // both at 0 is a draw, and an opponent still alive means defeat.
    if (getOwnerBattleInfo()->isAlive()) return endInVictory();
    if (!getOpponentBattleInfo()->isAlive()) return endInDraw();
    endInDefeat();
    if (isOnlineMatch()) KDTracker::trackMiscAction(KDTracker::CATEGORY_PVP, KDTracker::ACTION_LOST);
}

void BattleEnginePvP::endInVictory() {
    SoundManager::getInstance().playOutcomeMusic(Constants::SOUND_VICTORY);
    // Online the server connection takes over from here, and the popup below is for matches that
    // are not online.
    if (isOnlineMatch()) return InstanceMng::getServerConnection()->onPvPMatchWon();
    InstanceMng::getPopupMng()->openPvPMatchOverPopup(getOwnerBattleInfo());
}

void BattleEnginePvP::endInDefeat() {
    SoundManager::getInstance().playOutcomeMusic(Constants::SOUND_DEFEAT);
    // The rating booked for a loss minus the rating before the match: 1480 and 1500 give -20.
    // Other matches pass 0.
    const int bookedLoss =
        ServerConnection::smCurrentMatchEloLostIfMatchLost - ServerConnection::smEloBeforeStartingMatch;
    InstanceMng::getPopupMng()->openPvPMatchOverPopup(getOpponentBattleInfo(), isOnlineMatch() ? bookedLoss : 0, "",
                                                      Flow::smPlayingAgainstFBFriend);
}

void BattleEnginePvP::endInDraw() {
    // A draw has no music of its own and uses that of a defeat.
    SoundManager::getInstance().playOutcomeMusic(Constants::SOUND_DEFEAT);
    isOnlineMatch() ? PvPMatchEvents::onPvPMatchDraw() : InstanceMng::getPopupMng()->openPvPMatchDrawPopup();
}

// Input

bool BattleEnginePvP::canPerformUIActions() const {
    if (getPlayersStateId() == STATE_OPPONENT_MOVING_CARDS) return !isOnlineMatch();
    return getPlayersStateId() == STATE_OWNER_MOVING_CARDS && mAttackEnabled;
}

// Without a set of sockets the call covers the opponent's side deck too; with one it touches just
// those given.
void BattleEnginePvP::enableSideDeck(bool enable, const std::optional<SocketMap>& sockets) {
    BattleEngine::enableSideDeck(enable, sockets);
    if (!sockets && getBattleScreen())
        BattleEngine::enableSideDeck(enable, getBattleScreen()->getOpponentSideDeckSocketCatalog());
}

void BattleEnginePvP::resetUILock() {
    BattleEngine::resetUILock();
    if (!getBattleScreen()) return;
    enableAttackButton(canPerformUIActions());
    // Naming the sockets keeps the two calls apart. Without them, each would switch both side
    // decks, and the second would undo the first.
    enableSideDeck(isOwnerTurn(), getBattleScreen()->getOwnerSideDeckSocketCatalog());
    enableSideDeck(!isOwnerTurn() && isSharedDeviceMatch(), getBattleScreen()->getOpponentSideDeckSocketCatalog());
}

void BattleEnginePvP::setAbilityWaitingForTarget(const Ref<Ability>& ability, const Sockets& sockets,
                                                 const Sides& sides) {
    BattleEngine::setAbilityWaitingForTarget(ability, sockets, sides);
    // Nobody is there to pick a target for an online opponent, so the replay does it. A null
    // ability, which merely ends the waiting, is not passed on.
    if (ability && isOnlineMatch() && !isOwnerTurn()) getScreen()->getReplay()->aim(ability, sockets, sides);
}

}  // namespace brackmoor
