// ServerConnection: the records of PvP matches and of their chat.

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/pvp/PvPServerDefaults.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/battle/BattleEnginePvP.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchWrites.h"
#include "game/model/rules/ConfigDef.h"
#include "game/screens/battle/KDBattleScreenPvP.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/LogPanel.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using namespace BackendRequests;
using Flow = PvPConnectionMng;
using JsonFields::textOf;

// Stores and reads the records through which two players set up, play and end a PvP match, one
// request per step, with most record bodies built by MatchWrites. A match is created or joined,
// accepted and started, then passed back and forth in rounds until it is finished, surrendered or
// dead. smCurrentMatchId ties the later steps together: turns, chat lines, surrender, finish and
// the reading of a won match all address the match it names. prepareUserDecksInfo resets the turn
// state that onTurnFinished later reads, so it has to run before the first turn. Steps that stamp
// or compare times ask for the server's time first or are given it.
constexpr const char* MATCHES = MatchRecord::COLLECTION;
// Passed to createMatchInstance for "not given". Zero is a real value there: an offset of 0 is
// kept and not replaced by the configured one.
constexpr int UNSET = -1;
// That is 180,000 ms, measured back from the server's time against currentTimeMS of each record.
constexpr std::int64_t ACTIVE_MATCH_MS = 3 * 60 * 1000;
// Only the ids of running matches come back, and only their number counts, so a page can be the largest there is.
constexpr int ACTIVE_MATCHES_PAGE = 1000;
// In milliseconds for Timers::setTimeout, while the retry below is in seconds for delayedCall.
constexpr double BATTLE_START_DELAY_MS = 1000;
constexpr double WIN_RETRY_SECONDS = 5;

Ref<ServerConnection> server() {
    return InstanceMng::getServerConnection();
}

// An empty extId is passed on as no value at all, so the record does not carry an empty string as
// if it were an id.
MatchPlayer getOwnerAsPlayer() {
    const Json& profile = Backend::get().getProfile();
    const std::string extId = textOf(profile, "extId");
    return MatchPlayer::onThisDevice(ServerConnection::getAccountId(), textOf(profile, "playerName"),
                                     JsonFields::intOf(profile, "elo"),
                                     extId.empty() ? std::nullopt : std::optional(extId));
}

// The extId is filled in only if the account is among the friends known on this device; otherwise
// the invitation goes by account id and nick alone.
MatchPlayer getInvitedFriend(const std::string& accountId, const std::string& name) {
    MatchPlayer invited{.uid = accountId, .nick = name.empty() ? TextManager::getText("TID_PVP_PLAYER_2") : name};
    if (const auto known = InstanceMng::getUserDataMng()->getFriendUserDataByAccId(accountId)) {
        invited.extId = known->getExtId();
    }
    return invited;
}

// Gives a default player when the match names no opponent for this account, so callers need no
// check of their own but must allow for a missing elo.
MatchPlayer getOpponentIn(const MatchRecord& match) {
    return match.getOpponentOf(ServerConnection::getAccountId()).value_or(MatchPlayer{});
}

// Finds matches of one status whose currentTimeMS is younger than the span. The limit comes from
// the server's clock, so a wrong device clock does not shift it: at server time 1,000,000 with a
// span of 180,000, only records above 820,000 match. The search runs after this function has
// returned and keeps just the pointer to status, which must therefore be a constant.
void searchRecentMatches(const char* status, std::int64_t spanMs, int pageSize,
                         const ServerConnection::OnMatches& onMatches) {
    const OnResult onFound = [onMatches = onMatches.retained()](const Json& records) {
        std::vector<MatchRecord> matches;
        for (const Json& record : records) matches.push_back(MatchRecord::fromJson(record));
        onMatches(matches);
    };
    server()->getServerTime([=](const Date& now) {
        const Json since = {{"$gt", now.getTime() - spanMs}};
        searchAllRecords("searchRecentMatches", MATCHES,
                         {.query = {{"status", status}, {"currentTimeMS", since}}, .limit = pageSize}, onFound);
    });
}

void writeRound(const MatchRecord& match, int turnId, const TurnRecord& turn, const Date& now) {
    const std::string uid = ServerConnection::getAccountId();
    // The save in hand is dropped only if it is complete and belongs to this account, so a save of
    // the opponent's stays. The turn being written comes in as a separate copy and is not touched
    // by the reset.
    if (auto& inHand = Flow::smPvPBattleData; inHand.dataReady && inHand.ua == uid) inHand.save.reset();
    replaceRecord("onMatchInfoReceivedUpdateMatches", MATCHES, MatchWrites::round(match, uid, turnId, turn, now));
}

/// A player who was still to move when the match ended has lost it, unless it never got going.
void endWithoutTurn(const MatchRecord& match, int turnId) {
    const auto engine = BattleEnginePvP::getRunningOnlineMatch();
    if (!engine) return;
    // The first mover starts at turn 0 and the other player at -1. Turn 2 counts as under way,
    // turn 0 only if the opponent was the last to write the record, and -1 does not count.
    const bool wasUnderWay = turnId > 0 || (turnId == 0 && match.writerUid != ServerConnection::getAccountId());
    engine->onMatchDesynchronizedPerformOps(match.status != MatchRecord::STATUS_DEAD && wasUnderWay);
}

void readWonMatch(const Callback<>& onFailure) {
    // A record that is not found and a request that fails both end in onFailure, so a caller has
    // one path for either.
    const auto onMatch = [onFailure](const std::optional<MatchRecord>& match) {
        if (!match) return onFailure();
        server()->showSyncIcon(false);
        const MatchPlayer opponent = getOpponentIn(*match);
        PvPMatchEvents::onPvPMatchWon(opponent.elo.value_or(0), "", opponent.isFBFriend);
    };
    server()->getMatchInfo(ServerConnection::smCurrentMatchId, onMatch, onFailure);
}

// The loss that was booked at the start stands, but the player must not be left on a dead battlefield.
void giveUpWonMatch() {
    server()->showSyncIcon(false);
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_CONNECTION_REQUIRED"));
    // The player may have moved to another screen during the wait; then the cast gives null and
    // nothing is left to close.
    if (const auto screen = as<KDBattleScreenPvP>(InstanceMng::getCurrentScreen())) screen->leaveForHub();
}

}  // namespace

// Reading

void ServerConnection::getMatchInfo(const std::string& matchId, const OnMatch& onMatch, const Callback<>& onFailure) {
    // An answer that is not an object reaches onMatch as an empty optional, while a failed request
    // goes to onFailure. Receivers of onMatch have to check for the empty case.
    const auto onRecord = [onMatch = onMatch.retained()](const Json& record) {
        onMatch(record.is_object() ? std::optional(MatchRecord::fromJson(record)) : std::nullopt);
    };
    readRecord("getMatchInfo", MATCHES, matchId, onRecord, onFailure);
}

void ServerConnection::getReadyMatchInstances(const OnMatches& onMatches) {
    searchRecentMatches(MatchRecord::STATUS_READY, PvPServerDefaults::getSearchSpanMs(), PAGE_SIZE, onMatches);
}

void ServerConnection::getActiveMatchInstancesAmount(const OnMatches& onMatches) {
    searchRecentMatches(MatchRecord::STATUS_ACTIVE, ACTIVE_MATCH_MS, ACTIVE_MATCHES_PAGE, onMatches);
}

// The server answers only the invitations that name the caller.
void ServerConnection::getFriendInvitations(const OnMatches& onMatches) {
    searchRecentMatches(MatchRecord::STATUS_WAITING_FB_OPPONENT, PvPServerDefaults::getSearchSpanMs(), PAGE_SIZE,
                        onMatches);
}

// Setting up

void ServerConnection::createMatchInstance(int elo, int eloOffset, const std::string& friendAccountId,
                                           const std::string& friendName) {
    const int window = eloOffset == UNSET ? Config::getConfig()->getELODefaultOffset() : eloOffset;
    getServerTime([=](const Date& now) {
        // The friend's account id alone decides the kind of match; a friend's name without an id
        // still creates a random one.
        Json match = friendAccountId.empty()
                         ? MatchWrites::createRandom(getOwnerAsPlayer(), window, now)
                         : MatchWrites::createForFriend(getOwnerAsPlayer(),
                                                        getInvitedFriend(friendAccountId, friendName), window, now);
        // Set after the record is built, so that a given elo replaces any the builder has put
        // there.
        if (elo != UNSET) match["elo"] = elo;
        // The id exists only once the server has stored the record. Until this answer comes,
        // smCurrentMatchId still holds its former value.
        createRecord("createMatchInstance", MATCHES, match,
                     [](const Json& stored) { smCurrentMatchId = textOf(stored, "_id"); });
    });
}

void ServerConnection::increaseOwnerMatchOffset(const MatchRecord& match, int eloOffset) {
    mergeRecord("increaseOwnerMatchOffset", MATCHES, MatchWrites::widen(match.id, eloOffset));
}

void ServerConnection::updateMatchOpponentFound(const MatchRecord& match) {
    // Cleared before joining, so that no turn saved from an earlier battle is taken for one of
    // this match.
    Flow::smPvPBattleData.save.reset();
    // The event is raised from the answer, when the join is stored. The id is copied because the
    // reference to match need not live that long.
    replaceRecord("updateMatchOpponentFound", MATCHES, MatchWrites::join(match, getOwnerAsPlayer()),
                  [id = match.id] { PvPMatchEvents::onOpponentFoundNotifReceived(id); });
}

void ServerConnection::updateOwnerAcceptedMatch(const MatchRecord& match) {
    // Emptied first, so the former opponent is not shown while the new profile loads. If the
    // account cannot be read as an object, it stays empty.
    smOpponentUserData.reset();
    const auto fetchOpponent = [this](const Json& stored) {
        getUserProfileByUID(getOpponentIn(MatchRecord::fromJson(stored)).uid,
                            [](const Ref<UserData>& profile) { smOpponentUserData = profile; });
    };
    mergeRecord("updateOwnerAcceptedMatch", MATCHES, MatchWrites::accept(match, getAccountId()), {this, fetchOpponent});
}

void ServerConnection::startMatch(const MatchRecord& match) {
    mergeRecord("startMatch", MATCHES, MatchWrites::start(match, getAccountId()));
}

void ServerConnection::prepareUserDecksInfo(const MatchRecord& match) {
    const bool movesFirst = match.isFirstMover(getAccountId());
    Root::smBattleData.online = true;
    Root::smBattleData.mOwnerMovesFirst = movesFirst;
    // endWithoutTurn relies on these two starting values to tell whether the match got going.
    Flow::smNotificationTurnId = movesFirst ? 0 : -1;
    // This drops any save as well; a new one must be stored before onTurnFinished is called.
    Flow::smPvPBattleData = {};
    InstanceMng::getPopupMng()->closePopupShown();

    // Copied out here, since the timer fires later and may not use the reference to match.
    const MatchPlayer opponent = getOpponentIn(match);
    smOpponentAccountId = opponent.uid;
    // A timer, since a change of screen would cancel a delayed call.
    Timers::setTimeout(BATTLE_START_DELAY_MS, [opponent, againstFriend = match.isFriendMatch()] {
        PvPMatchEvents::startPvPBattle(opponent.elo.value_or(0), opponent.nick, againstFriend);
    });
}

// Playing

// The turn is taken now: one that ends the battle is still on its way when the match is forgotten.
void ServerConnection::onTurnFinished() {
    // The match is read again before anything is written, because the opponent may have ended it
    // meanwhile. A save must be present, as its value is taken right away.
    const auto send = [this, turnId = Flow::smNotificationTurnId,
                       turn = Flow::smPvPBattleData.save.value()](const std::optional<MatchRecord>& read) {
        const MatchRecord match = read.value_or(MatchRecord{});
        // Tested before the status, so a surrender to this player decides the outcome even if the
        // record still says active.
        if (match.isSurrenderedTo(getAccountId())) {
            PvPMatchEvents::onMatchFinished(getOpponentIn(match).elo.value_or(0));
        } else if (match.status == MatchRecord::STATUS_ACTIVE) {
            // Uses the captured turn id and turn, which stay as they were even if the shared
            // battle data is reset before the time arrives.
            getServerTime([=](const Date& now) { writeRound(match, turnId, turn, now); });
        } else {
            endWithoutTurn(match, turnId);
        }
    };
    getMatchInfo(smCurrentMatchId, {this, send});
}

void ServerConnection::createChatInstance(const std::string& message, const std::string& opponentAccountId,
                                          const std::string& opponentNick, const Date& serverTime) {
    const MatchPlayer opponent{.uid = opponentAccountId, .nick = opponentNick};
    createRecord("createChatInstance", MatchWrites::CHATS_COLLECTION,
                 MatchWrites::chat(smCurrentMatchId, getOwnerAsPlayer(), opponent, message, serverTime));
}

// The server answers only the lines sent to the caller.
void ServerConnection::getChatLinesToOwner(const std::string& matchId, const Callback<const Json&>& onLines) {
    searchAllRecords("getChatLinesToOwner", MatchWrites::CHATS_COLLECTION,
                     {.query = {{"matchId", matchId}}, .limit = PAGE_SIZE}, onLines.retained());
}

// Ending

void ServerConnection::onSurrenderPvPMatch() {
    mergeRecord("onSurrenderPvPMatch", MATCHES, MatchWrites::surrender(smCurrentMatchId, getAccountId()));
}

void ServerConnection::setMatchAsFinished() {
    mergeRecord("setMatchAsFinished", MATCHES, MatchWrites::finish(smCurrentMatchId, getAccountId()));
}

// Takes an id instead of smCurrentMatchId, so a match other than the current one can be marked.
void ServerConnection::setMatchDead(const std::string& matchId) {
    mergeRecord("setMatchDead", MATCHES, MatchWrites::dead(matchId));
}

void ServerConnection::onPvPMatchWon() {
    // The first failure shows the wait icon and tries once more after 5 seconds; a second one
    // leads to giveUpWonMatch. Both ways out of the retry hide the icon again.
    readWonMatch([] {
        server()->showSyncIcon(true, HAlign::Center, VAlign::Center);
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_GEN_WAIT"));
        delayedCall(WIN_RETRY_SECONDS, [] { readWonMatch(&giveUpWonMatch); });
    });
}

}  // namespace brackmoor
