// ServerConnection: other players, nicks and level scores.

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/userdata/UserDataMng.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using namespace BackendRequests;
using namespace JsonFields;

// Looks up other accounts, keeps a player's nick in step across collections, and reads and sends
// level scores. Account searches are turned into UserData or ranking rows. Score searches can
// return several records for the same player and level, and highestBy reduces them to one best
// value per key. Sending scores is left to mLevelScores, which is also given the local best when
// the server turns out to be behind.
constexpr const char* SCORES = "levelsScore";
constexpr int RANKING_SIZE = 50;

// The id lies at the top of the account and the rest under "profile". Level and portrait are set
// only if the profile has them, so the defaults of UserData survive; the figures for elo and
// matches are set in any case.
Ref<UserData> toUserData(const Json& account) {
    const Json& profile = fieldOf(account, "profile");
    auto player = make<UserData>();
    player->setAccountId(textOf(account, "_id"));
    player->setExtId(textOf(profile, "extId"));
    if (const auto level = textOf(profile, "currentLevelSku"); !level.empty()) player->setCurrentLevelSku(level);
    if (const auto sku = textOf(profile, "currentPortraitSku"); !sku.empty()) player->setCurrentPortraitSku(sku);
    player->setElo(intOf(profile, "elo"));
    player->setMatchesPlayed(intOf(profile, "matchesPlayed"));
    player->setMatchesWon(intOf(profile, "matchesWon"));
    player->setMatchesLost(intOf(profile, "matchesLost"));
    return player;
}

RankingRow toRankingRow(const Json& account) {
    const Json& profile = fieldOf(account, "profile");
    return {.accountId = textOf(account, "_id"),
            .playerName = textOf(profile, "playerName"),
            .elo = intOf(profile, "elo"),
            .matchesPlayed = intOf(profile, "matchesPlayed"),
            .matchesWon = intOf(profile, "matchesWon"),
            .matchesLost = intOf(profile, "matchesLost")};
}

// Taken from the data on this device, for a player whom the search did not return.
RankingRow getOwnRankingRow() {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    return {.accountId = ServerConnection::getAccountId(),
            .playerName = owner->getName(),
            .elo = owner->getElo(),
            .matchesPlayed = owner->getMatchesPlayed(),
            .matchesWon = owner->getMatchesWon(),
            .matchesLost = owner->getMatchesLost()};
}

// Keeps one row per account, and the first one wins: if the player is among the accounts found,
// the server's row stays and the local one is ignored. Otherwise the own row is added at the end
// whatever its elo, so 50 accounts can give 51 rows. An empty answer stays empty, without a lone
// own row.
std::vector<RankingRow> toRanking(const Json& accounts) {
    std::vector<RankingRow> rows;
    const auto addOnce = [&](const RankingRow& row) {
        if (std::ranges::find(rows, row.accountId, &RankingRow::accountId) == rows.end()) rows.push_back(row);
    };
    for (const Json& account : accounts) addOnce(toRankingRow(account));
    if (!rows.empty()) addOnce(getOwnRankingRow());
    return rows;
}

/// The highest value of one field among the score records that share another. Incomplete records do not count.
template <class Value>
auto highestBy(const Json& records, std::string_view groupKey, std::string_view valueKey,
               Value (*valueOf)(const Json&, std::string_view)) {
    std::map<std::string, Value, std::less<>> table;
    for (const Json& record : records) {
        const std::string group = textOf(record, groupKey);
        // The score must be a number even when another field is compared, so a timestamp without a
        // score is left out.
        if (group.empty() || !numberOf(record, "score") || !numberOf(record, valueKey)) continue;
        // A new group starts from the zero value, so the result is not below it. Scores of 300,
        // 500 and 400 for one key leave 500.
        table[group] = std::max(table[group], valueOf(record, valueKey));
    }
    return table;
}

// Only the pointer to groupKey is kept until the answer comes, so it has to be a string constant.
OnResult bestScoresBy(const char* groupKey, const Callback<const ScoreTable&>& onScores) {
    return [groupKey, onScores = onScores.retained()](const Json& records) {
        onScores(highestBy(records, groupKey, "score", intOf));
    };
}

}  // namespace

void ServerConnection::getUserProfileByUID(const std::string& accountId,
                                           const Callback<const Ref<UserData>&>& onProfile) {
    const auto onAccount = [onProfile = onProfile.retained()](const Json& account) {
        // An answer that is not an object is passed over in silence; callers must not count on
        // onProfile being called.
        if (account.is_object()) onProfile(toUserData(account));
    };
    Backend::get().fetchAccount(accountId, traced("getUserProfileByUID", onAccount));
}

void ServerConnection::getRanking(const Callback<const std::vector<RankingRow>&>& onRanking) {
    // Accounts that have not played a match are left out, and the highest elo comes first.
    const Search best{{{"profile.matchesPlayed", {{"$gt", 0}}}}, "{profile.elo:-1}", RANKING_SIZE};
    searchAccounts("getRanking", best,
                   [onRanking = onRanking.retained()](const Json& accounts) { onRanking(toRanking(accounts)); });
}

void ServerConnection::getAppUsersList(const Callback<>& onDone) {
    searchAllAccounts("getAppUsersList", {.limit = PAGE_SIZE}, [onDone = onDone.retained()](const Json& accounts) {
        // onDone follows as soon as these requests are issued; it does not wait for their answers.
        for (const Json& account : accounts) Backend::get().fetchAccount(textOf(account, "_id"), traced("getAppUser"));
        onDone();
    });
}

// Nicks

void ServerConnection::checkIfNickAvailable(const std::string& nick,
                                            const Callback<bool, const std::string&>& onAnswer) {
    searchAccounts("checkIfNickAvailable", {.query = {{"profile.playerName", nick}}, .limit = FIRST_ONLY},
                   [nick, onAnswer = onAnswer.retained()](const Json& accounts) {
                       // A nick is free if no account has it or if the account found is the
                       // player's own. The nick goes back with the answer, so the receiver can
                       // tell which of several checks it belongs to.
                       onAnswer(accounts.empty() || textOf(accounts.front(), "_id") == getAccountId(), nick);
                   });
}

void ServerConnection::updateNick(const std::string& nick) {
    // These collections hold a copy of the nick in each record, so a change has to be written to
    // all of them, record by record. The copies are in lower case.
    for (const char* collection : {"gifts", SCORES, "uncaughtErrors", "cardsDeleted"}) {
        searchAllRecords("updateNick", collection, {.query = ownRecords(), .limit = PAGE_SIZE},
                         [collection, nick = toLowerCase(nick)](const Json& records) {
                             for (const Json& record : records) {
                                 mergeRecord("updateNickByCollectionName", collection,
                                             {{"_id", textOf(record, "_id")}, {"nick", nick}});
                             }
                         });
    }
}

// Level scores

void ServerConnection::addLevelScore(const std::string& levelSku, int score, const std::string& timestamp) {
    mLevelScores->sendWin(levelSku, score, timestamp);
}

void ServerConnection::catchUpLevelScores(bool evenIfNoneFailed) {
    evenIfNoneFailed ? mLevelScores->catchUp() : mLevelScores->catchUpIfBehind();
}

void ServerConnection::getOwnerScoreByLevelSku(const std::string& levelSku, int localBest,
                                               const Callback<int>& onScore) {
    const auto onRecords = [this, levelSku, localBest, onScore = onScore.retained()](const Json& records) {
        // If the server has no complete record for the level, the lookup yields 0, and any
        // positive local best counts as ahead.
        const int backendBest = highestBy(records, "levelSku", "score", intOf)[levelSku];
        // The caller gets the higher of the two, and the server is brought up to date afterwards.
        // With 700 here and 500 there, it gets 700 and 700 is sent; the other way round it gets
        // 700 and nothing is sent.
        onScore(std::max(localBest, backendBest));
        if (backendBest < localBest) mLevelScores->sendBest(levelSku, localBest);
    };
    searchAllRecords("getScoreByLevelSku", SCORES,
                     {.query = {{"levelSku", levelSku}, {"uid", getAccountId()}}, .limit = PAGE_SIZE},
                     {this, onRecords});
}

void ServerConnection::getOwnerTopsScores(const Callback<const ScoreTable&>& onScores) {
    // Without an account there are no own records to ask for, and onScores is not called.
    if (getAccountId().empty()) return;
    searchAllRecords("getOwnerTopsScores", SCORES, {.query = ownRecords(), .limit = PAGE_SIZE},
                     bestScoresBy("levelSku", onScores));
}

void ServerConnection::getFriendsScoreByLevelSku(const std::string& levelSku,
                                                 const Callback<const ScoreTable&>& onScores,
                                                 std::vector<std::string> accountIds, bool includeOwner) {
    // Checked before the owner is added, so an empty friend list sends no search and gives no
    // answer even when includeOwner is set.
    if (accountIds.empty()) return;
    // The list is a copy, so the caller's own stays as it was.
    if (includeOwner) accountIds.push_back(getAccountId());
    searchAllRecords("getFriendsScoreByLevelSku", SCORES,
                     {.query = {{"levelSku", levelSku}, {"uid", {{"$in", accountIds}}}}, .limit = PAGE_SIZE},
                     bestScoresBy("uid", onScores));
}

void ServerConnection::getFriendsLastLevelCompletedTimestamp(const Callback<const TimeTable&>& onTimes,
                                                             const std::vector<std::string>& accountIds) {
    if (accountIds.empty()) return;
    // No level is named in the query, so the time found for each friend is the latest over all
    // levels.
    searchAllRecords("getFriendsLastLevelCompletedTimestamp", SCORES,
                     {.query = {{"uid", {{"$in", accountIds}}}}, .limit = PAGE_SIZE},
                     [onTimes = onTimes.retained()](const Json& records) {
                         onTimes(highestBy(records, "uid", "timestampMs", timeOf));
                     });
}

}  // namespace brackmoor
