/*
 * Finds a ranked opponent by joining a waiting match or, if none suits, by creating one and
 * widening its rating window until somebody joins or the limit is reached. enqueue starts the
 * search, and once the player is queued it reads his own match instead. tick has to be called
 * repeatedly: it calls enqueue again whenever the widening timer falls due. leave ends the search
 * and resets the shared state, which lives in PvPConnectionMng.
 */
#include "game/controller/pvp/PvPQueue.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/TimerUtil.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "platform/tween/Tweens.h"

namespace brackmoor::PvPQueue {
namespace {

using State = PvPConnectionMng;

/// A join that another player has won is never answered.
constexpr double JOIN_PATIENCE_SECONDS = 8;

void startWideningTimer() {
    // The configured range is in seconds and is multiplied in 64 bits: 30 becomes 30000
    // milliseconds.
    State::smELOExpirationTime =
        TimerUtil::currentTimeMillis() + std::int64_t{1000} * Config::getConfig()->getELOIncreasingTimeRange();
    State::smRequestPvPTime = true;
}

void giveUp(const char* reasonId) {
    leave(/*markMatchDead=*/true);
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(reasonId));
}

// None of the four flags set means that the join led to nothing. The screen is told, and no state
// needs resetting.
void checkOnJoin() {
    const bool isEngaged = State::smUserInPvPQueue || State::smUserSettingUpForMatch || State::smUserInPvPBattle ||
                           State::smPlayingAgainstFBFriend;
    if (!isEngaged) InstanceMng::getCurrentScreen()->onPvPQueueLeft();
}

void onReadyMatchesInfoReceived(std::vector<MatchRecord> matches) {
    if (State::smUserInPvPBattle) return;

    const int rating = InstanceMng::getUserDataMng()->getOwnerUserData()->getElo();
    std::erase_if(matches,
                  [&](const auto& match) { return !match.canBeJoinedBy(ServerConnection::getAccountId(), rating); });
    if (matches.empty()) {
        InstanceMng::getServerConnection()->createMatchInstance();
        // From now on enqueue reads this match instead of looking for others.
        State::smUserInPvPQueue = true;
        startWideningTimer();
    } else {
        // Of the matches that can be joined, the one with the highest rating is taken: 1230 out of
        // 1180, 1230 and 1210. On a tie the first in the list wins.
        InstanceMng::getServerConnection()->updateMatchOpponentFound(
            *std::ranges::max_element(matches, {}, &MatchRecord::elo));
        delayedCall(JOIN_PATIENCE_SECONDS, &checkOnJoin);
    }
}

void onOwnerReadyMatchInstanceReceived(const std::optional<MatchRecord>& match) {
    // The answer may arrive after the player has left the queue or been offered an opponent.
    if (!State::smUserInPvPQueue || State::smUserSettingUpForMatch) return;

    if (!match || match->status == MatchRecord::STATUS_DEAD) {
        // A dead match that had both players gets a different message from one that nobody joined.
        giveUp(match && match->u1 && match->u2 ? "TID_PVP_AWAY_ENQUEUE" : "TID_PVP_OPPONENT_NOTFOUND");
    } else if (match->status == MatchRecord::STATUS_USERS_ACCEPTING) {
        // Does the work of the push notice, in case that was lost.
        PvPMatchEvents::onOpponentFoundNotifReceived(ServerConnection::smCurrentMatchId);
    } else if (match->status == MatchRecord::STATUS_READY && !State::smUserInPvPBattle) {
        // Makes the wider window known to the backend. The timer has to be started again, since
        // tick switched it off before asking.
        InstanceMng::getServerConnection()->increaseOwnerMatchOffset(*match, State::smEloOffset);
        startWideningTimer();
    }
}

}  // namespace

void enqueue() {
    const auto server = InstanceMng::getServerConnection();
    if (State::smUserInPvPQueue) {
        server->getMatchInfo(ServerConnection::smCurrentMatchId, &onOwnerReadyMatchInstanceReceived);
    } else {
        server->getReadyMatchInstances(&onReadyMatchesInfoReceived);
    }
}

void tick() {
    // Once an opponent is on offer the handshake has its own deadlines: the search must not end a match that it found.
    const bool isSearching = State::smUserInPvPQueue && State::smRequestPvPTime && !State::smUserSettingUpForMatch;
    if (!isSearching || State::getPvPEloTimeLeft() > 0) return;

    // Switched off first, so that ticks during the request do not widen the window again.
    State::smRequestPvPTime = false;
    // With a step of 50 and a limit of 150, the window goes to 50 and 100 and the match is read
    // each time; at 150 the search gives up.
    State::smEloOffset += State::smEloIncreasingOffset;
    State::smEloOffset < State::smEloMaxOffset ? enqueue() : giveUp("TID_PVP_OPPONENT_NOTFOUND");
}

void leave(bool markMatchDead) {
    if (markMatchDead && Utils::smInternetAvailable && !ServerConnection::smCurrentMatchId.empty()) {
        InstanceMng::getServerConnection()->setMatchDead(ServerConnection::smCurrentMatchId);
    }
    // A check left pending could otherwise report to the screen during a later search.
    Tweens::killDelayedCallsTo({nullptr, &checkOnJoin});
    State::resetQueueState();
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->onPvPQueueLeft();
}

}  // namespace brackmoor::PvPQueue
