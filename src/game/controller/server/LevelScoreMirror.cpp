/*
 * Sends level scores to the backend and keeps, for one account at a time, which of them were
 * acknowledged and which are still on the way. A failed or impossible send keeps no copy of the
 * score; it only marks the mirror as behind. A timer or a caller then starts a catch-up, which
 * reads the backend's records, compares them with the device's table and sends what is higher
 * there. Scores sent in the meantime are skipped, because the bookkeeping is consulted again just
 * before sending.
 */
#include "game/controller/server/LevelScoreMirror.h"

#include <algorithm>
#include <optional>

#include "game/InstanceMng.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/userdata/ProfileDatabase.h"
#include "game/userdata/UserDataMngOnline.h"
#include "game/utils/TimerUtil.h"

namespace brackmoor {
namespace {

using namespace BackendRequests;
using JsonFields::intOf;
using JsonFields::numberOf;
using JsonFields::textOf;

constexpr const char* SCORES = "levelsScore";
/// The timestamp of a best score sent from the device's table rather than at the win.
constexpr const char* FROM_DEVICE = "offline";

/// The device's best scores, where they are the logged-in owner's own.
std::optional<ScoreTable> deviceBest() {
    const auto online = as<UserDataMngOnline>(InstanceMng::getUserDataMng());
    if (!online || online->isDifferentUser()) return std::nullopt;
    if (online->getOwnerUserData()->getAccountId() != ServerConnection::getAccountId()) return std::nullopt;
    return online->getDatabase()->getTopScores();
}

/// Records without a level or a score do not count.
ScoreTable bestByLevel(const Json& records) {
    ScoreTable best;
    for (const Json& record : records) {
        const std::string level = textOf(record, "levelSku");
        // intOf gives 0 for what is no number, so numberOf has to tell a missing score from a real
        // 0, which counts.
        if (level.empty() || !numberOf(record, "score")) continue;
        const int score = intOf(record, "score");
        const auto [entry, isNew] = best.try_emplace(level, score);
        // A level has a record for each win: 300, 500 and 400 leave 500.
        if (!isNew) entry->second = std::max(entry->second, score);
    }
    return best;
}

}  // namespace

void LevelScoreMirror::dispose() {
    Timers::clear(mRetry);
    mRetry = 0;
}

void LevelScoreMirror::sendWin(const std::string& levelSku, int score, const std::string& timestamp) {
    send(levelSku, score, timestamp);
}

void LevelScoreMirror::sendBest(const std::string& levelSku, int score) {
    // Must come before isCovered, which would otherwise judge by the scores of the previous
    // account.
    followAccount();
    if (!isCovered(levelSku, score)) send(levelSku, score, FROM_DEVICE);
}

void LevelScoreMirror::send(const std::string& levelSku, int score, const std::string& timestamp) {
    // The score is not queued. The catch-up finds it in the device's table, if it is the best
    // there.
    if (!ServerConnection::isLoggedIn()) return fallBehind();
    followAccount();
    Json record = signedRecord();
    record.update({{"levelSku", levelSku},
                   {"score", score},
                   {"timestamp", timestamp},
                   {"timestampMs", TimerUtil::currentTimeMillis()}});
    // Noted before the request leaves, so that a catch-up running before the answer does not send
    // it again. A list, since several wins of one level can be under way at once.
    mOnTheWay[levelSku].push_back(score);
    Backend::get().createRecord(
        SCORES, record,
        traced("addLevelScore", {this, &LevelScoreMirror::onSent, mAccountId, levelSku, score, true},
               {this, &LevelScoreMirror::onSent, mAccountId, levelSku, score, false}));
}

void LevelScoreMirror::onSent(const std::string& accountId, const std::string& levelSku, int score, bool success) {
    // A late answer for an earlier account must not enter the tables, which by now describe
    // another one. Its failure does not mark this account as behind either.
    if (accountId != mAccountId) return;
    auto& onTheWay = mOnTheWay[levelSku];
    // Takes out a single entry: of two wins with 500 under way, the other stays noted until its
    // own answer.
    if (const auto sent = std::ranges::find(onTheWay, score); sent != onTheWay.end()) onTheWay.erase(sent);
    if (!success) return fallBehind();
    const auto [entry, isNew] = mAcknowledged.try_emplace(levelSku, score);
    // Answers may arrive out of order: 700 followed by 500 stays 700.
    if (!isNew) entry->second = std::max(entry->second, score);
}

// With 500 acknowledged and 800 on the way, 700 is covered and 900 is not.
bool LevelScoreMirror::isCovered(const std::string& levelSku, int score) const {
    const auto acknowledged = mAcknowledged.find(levelSku);
    if (acknowledged != mAcknowledged.end() && acknowledged->second >= score) return true;
    const auto onTheWay = mOnTheWay.find(levelSku);
    return onTheWay != mOnTheWay.end() &&
           std::ranges::any_of(onTheWay->second, [score](int sent) { return sent >= score; });
}

// A server that is away is caught up with when the connection comes back; one that answers but fails, a while later.
void LevelScoreMirror::fallBehind() {
    mBehind = true;
    // A nonzero mRetry is a retry already planned, so a run of failures shares one timer.
    if (mRetry == 0 && ServerConnection::isOnline()) {
        mRetry = Timers::setTimeout(RETRY_MS, {this, [this] {
                                                   // Reset first, or a failure during this catch-up
                                                   // could not plan the next retry.
                                                   mRetry = 0;
                                                   catchUpIfBehind();
                                               }});
    }
}

void LevelScoreMirror::followAccount() {
    const std::string accountId = ServerConnection::getAccountId();
    if (accountId == mAccountId) return;
    mAccountId = accountId;
    mAcknowledged.clear();
    mOnTheWay.clear();
}

void LevelScoreMirror::catchUpIfBehind() {
    if (mBehind) catchUp();
}

void LevelScoreMirror::catchUp() {
    if (!ServerConnection::isOnline()) return;
    const auto local = deviceBest();
    // No table means that the profile is not this account's, and the mark stays for later. An
    // empty table means that there is nothing to send, and the mark goes.
    if (!local) return;
    // Cleared before the search starts: a failure from here on sets it again, while clearing it at
    // the answer would wipe out failures that happened in between.
    mBehind = false;
    if (local->empty()) return;
    followAccount();
    searchAllRecords("catchUpLevelScores", SCORES, {.query = ownRecords(), .limit = PAGE_SIZE},
                     {this, &LevelScoreMirror::onBackendRecords, *local}, {this, &LevelScoreMirror::fallBehind});
}

void LevelScoreMirror::onBackendRecords(const ScoreTable& local, const Json& records) {
    const ScoreTable backend = bestByLevel(records);
    for (const auto& [level, best] : local) {
        const auto found = backend.find(level);
        // Backend 400 and device 600 sends 600; equal scores send nothing. sendBest still checks
        // what is covered, as a win sent after the search began may be absent from these records.
        if (found == backend.end() || found->second < best) sendBest(level, best);
    }
}

}  // namespace brackmoor
