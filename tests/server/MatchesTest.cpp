/*
 * Plays a match over HTTP as several players at once and checks three things after its steps: the
 * status answered, the record stored, and the notices that the other player polls. The fixture
 * keeps the match last created, its path and a push cursor, and its step helpers write to that
 * path, so create() has to come before them. The helpers return the status instead of demanding
 * success, which lets one step serve both where it is taken and where it is refused. The last
 * tests hold locks on the server's database from outside, to steer which writes end up in one
 * batch.
 */
#include <thread>

#include <sqlite3.h>

#include "DatabaseConnection.h"
#include "ServerTest.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;

class ServerMatches : public ServerTest {
protected:
    /// Bob and Eve are each a friend of Ann's, and Bob's rating is 1250.
    ServerMatches() {
        // Each registration overwrites the cursor, so Bob's, the later one, stays and serves for
        // polls by Ann too. Eve is not registered here, which the test of an absent player relies
        // on.
        for (ServerClient* player : {&mAnn, &mBob}) mCursor = player->must("POST", "/v1/push/register")["cursor"];
        for (ServerClient* player : {&mBob, &mEve}) befriend(mAnn, *player);
        mBob.must("PATCH", "/v1/me/profile", {{"elo", 1250}});
    }

    // The rating goes out as the text "1100" for everyone, even Bob, whose profile says 1250, so a
    // test can tell a rating that the game wrote from one that the server put there.
    static Json slotOf(const ServerClient& player) { return {{"uid", player.id}, {"elo", "1100"}}; }

    // Fields given here replace the default argument whole, so a friend match made with its own
    // status has no matchType unless it names one. The update works on top-level keys: a given
    // "u1" replaces Ann's slot rather than merging with it. A second call points every later step
    // at the new match.
    void create(const Json& fields = {{"status", "ready"}, {"matchType", "RANKED"}}) {
        Json record = {{"u1", slotOf(mAnn)}, {"eloOffset", 10}, {"currentTimeMS", mServer.getTime()}};
        record.update(fields);
        mCreated = mAnn.must("POST", "/v1/data/matches", record);
        mPath = pathOf("matches", mCreated);
    }

    Json stored() { return mAnn.must("GET", mPath); }

    // Leaves out eloOffset, currentTimeMS and matchType although it is a PUT; the server is
    // expected to keep them.
    int join(ServerClient& player) {
        const Json record = {{"u1", slotOf(mAnn)},
                             {"u2", slotOf(player)},
                             {"status", "usersAccepting"},
                             {"a", "invite"},
                             {"ua", player.id}};
        return player.call("PUT", mPath, record).status;
    }
    // Sends the record as it was at creation, status and all, with eloOffset raised from 10 to 35.
    // Were it taken after a join, it would carry the old "ready" status with it, hence the 409
    // expected then.
    int widen(ServerClient& player) {
        Json record = mCreated;
        record["eloOffset"] = 35;
        return player.call("PATCH", mPath, record).status;
    }
    // Ann is u1 in the matches that create() makes, so anyone else accepts as u2. Just the
    // player's own slot is sent.
    int accept(ServerClient& player) {
        Json slot = slotOf(player);
        slot["status"] = "OK";
        return player.call("PATCH", mPath, {{player.id == mAnn.id ? "u1" : "u2", slot}, {"a", "user_ready"}}).status;
    }
    int start(ServerClient& player) { return act(player, {{"a", "MATCH STARTING"}, {"status", "active"}}); }
    // The slots are Ann's and Bob's whoever plays, so a round from Eve differs in its token and
    // "ua" alone.
    int playRound(ServerClient& player) {
        const Json record = {{"u1", slotOf(mAnn)}, {"u2", slotOf(mBob)},  {"status", "active"},
                             {"ua", player.id},    {"a", "update_round"}, {"battleData", {{"hand", 1}}}};
        return player.call("PUT", mPath, record).status;
    }
    int surrender(ServerClient& player) { return act(player, {{"a", "surrender"}}); }
    int finish(ServerClient& player) { return act(player, {{"a", "finished"}, {"status", "finished"}}); }
    int abandon(ServerClient& player) { return act(player, {{"a", "SETMATCHDEAD"}, {"status", "dead"}}); }
    // emplace leaves a "ua" that the caller has set, so a test can send another player's id under
    // this player's token.
    int act(ServerClient& player, Json fields) {
        fields.emplace("ua", player.id);
        return player.call("PATCH", mPath, fields).status;
    }

    // The list is evaluated from left to right, so the steps run in the order of a real match, and
    // all four have run before the first status is checked. A failed ASSERT_EQ leaves this
    // function, not the test that called it.
    void beginBattle() {
        create();
        for (const int status : {join(mBob), accept(mAnn), accept(mBob), start(mAnn)}) ASSERT_EQ(status, 200);
    }

    /// All that the player has been sent, which must be something.
    Json noticesOf(ServerClient& player) {
        // The cursor that comes back is not stored, so asking again reads the same notices from
        // the same point.
        return player.must("POST", "/v1/push/poll", {{"cursor", mCursor}})["notices"];
    }

    // Each notice must belong to the match created last, so notices of an earlier match have to be
    // read before the next create(), or be behind the cursor.
    std::vector<std::string> noticeTypesOf(ServerClient& player) {
        std::vector<std::string> types;
        for (const Json& notice : noticesOf(player)) {
            EXPECT_EQ(notice["matchId"], mCreated["_id"]);
            types.push_back(notice["type"]);
        }
        return types;
    }

    // The server's answer to the creation, with its "_id"; later steps do not refresh it.
    Json mCreated;
    std::string mPath;
    // Where polls start reading. A test moves it forward to leave earlier notices out of its
    // expectations.
    Json mCursor;
};

TEST_F(ServerMatches, ARankedMatchTellsEachPlayerWhatTheOtherDid) {
    beginBattle();
    EXPECT_EQ(playRound(mAnn), 200);
    EXPECT_EQ(mBob.must("GET", mPath)["battleData"]["hand"], 1);
    mBob.must("POST", "/v1/data/chats",
              {{"uid", mBob.id}, {"destUid", mAnn.id}, {"matchId", mCreated["_id"]}, {"msg", "gg"}});
    EXPECT_EQ(surrender(mBob), 200);
    EXPECT_EQ(finish(mAnn), 200);
    EXPECT_EQ(abandon(mAnn), 200);

    // Ann's four come from Bob's join, accept, chat line and surrender; Bob's two from Ann's
    // accept and round. The start, and Ann's finish and abandon after the surrender, bring no
    // notice, and nobody hears of their own steps.
    EXPECT_THAT(noticeTypesOf(mAnn), ElementsAre("newMatch", "userReady", "newChatMessage", "finishedMatch"));
    EXPECT_THAT(noticeTypesOf(mBob), ElementsAre("userReady", "newRoundAvailable"));
    EXPECT_EQ(noticesOf(mAnn)[2]["msg"], "gg");
    EXPECT_EQ(noticesOf(mAnn)[3]["opponentElo"], 1250) << "Bob's rating, whatever his game wrote";
}

TEST_F(ServerMatches, EachSlotCarriesItsPlayersRatingAndAJoinKeepsTheRest) {
    const auto claiming = [](Json slot, int rating) {
        slot["elo"] = rating;
        return slot;
    };
    // Ann claims 5000 both in the record and in her slot; 1100 must stand in both places, as a
    // number.
    create({{"status", "ready"}, {"matchType", "RANKED"}, {"elo", 5000}, {"u1", claiming(slotOf(mAnn), 5000)}});
    EXPECT_EQ(mCreated["elo"], 1100);
    EXPECT_EQ(mCreated["u1"]["elo"], 1100);

    // The game's join lists the creator's fields as it read them; a join that leaves them out loses none.
    const Json joined = {{"u1", slotOf(mAnn)},
                         {"u2", claiming(slotOf(mBob), -1'000'000)},
                         {"status", "usersAccepting"},
                         {"a", "invite"},
                         {"ua", mBob.id}};
    mBob.must("PUT", mPath, joined);
    // Starts from the created record, so the fields that the join left out must still be there,
    // and Ann's rating must still be the number 1100 rather than the text that Bob's join sent for
    // her.
    Json expected = mCreated;
    expected.update(
        {{"u2", {{"uid", mBob.id}, {"elo", 1250}}}, {"status", "usersAccepting"}, {"a", "invite"}, {"ua", mBob.id}});
    EXPECT_EQ(stored(), expected);

    Json accepted = claiming(slotOf(mBob), 99'999);
    accepted["status"] = "OK";
    EXPECT_EQ(act(mBob, {{"a", "user_ready"}, {"u2", accepted}}), 200);
    EXPECT_EQ(stored()["u2"]["elo"], 1250);
}

TEST_F(ServerMatches, AFriendMatchIsMadeOnlyWithAFriend) {
    const ServerClient stranger = mServer.newPlayer("stranger");
    const auto challenge = [&](ServerClient& from, const ServerClient& to) {
        const Json match = {{"u1", slotOf(from)}, {"u2", {{"uid", to.id}}}, {"status", "waitingFBOpponent"}};
        return from.call("POST", "/v1/data/matches", match).status;
    };
    // Both are Ann's friends, but not each other's.
    EXPECT_EQ(challenge(mBob, mEve), 403) << "friends of a friend";
    EXPECT_EQ(challenge(mAnn, stranger), 403) << "not on the social network";
    EXPECT_EQ(challenge(mEve, mAnn), 200);
}

// A game that may have missed the notice of an invitation looks for it; nobody else finds it.
TEST_F(ServerMatches, AnInvitationIsFoundByTheInvitedAlone) {
    create({{"status", "waitingFBOpponent"}, {"u2", {{"uid", mBob.id}}}});
    const Json waiting = {{"status", "waitingFBOpponent"}};
    EXPECT_EQ(search(mBob, "matches", waiting), Json::array({mCreated}));
    // Ann made the match and still does not find it this way. A search without a find is expected
    // to give null, not an empty array.
    for (ServerClient* other : {&mAnn, &mEve}) EXPECT_EQ(search(*other, "matches", waiting), nullptr);
}

TEST_F(ServerMatches, AChatLineReachesOnlyAnOpponentWhoHasAccepted) {
    // Reads mCreated when called, so after the second create() it writes to the new match.
    const auto chat = [&](ServerClient& from, const ServerClient& to) {
        return from
            .call("POST", "/v1/data/chats",
                  {{"uid", from.id}, {"destUid", to.id}, {"matchId", mCreated["_id"]}, {"msg", "hello"}})
            .status;
    };
    create({{"status", "waitingFBOpponent"}, {"u2", {{"uid", mBob.id}}}});
    EXPECT_EQ(chat(mAnn, mBob), 403) << "Bob has not taken up the challenge";
    accept(mBob);
    EXPECT_EQ(chat(mAnn, mBob), 200);
    // Issuing the challenge does not count as Ann's acceptance, so Bob cannot write to her yet.
    EXPECT_EQ(chat(mBob, mAnn), 403);

    create();
    join(mBob);
    // Nor does creating a ranked match: Ann can be written to after her own accept, two lines on.
    EXPECT_EQ(chat(mBob, mAnn), 403);
    accept(mAnn);
    EXPECT_EQ(chat(mBob, mAnn), 200);
}

// A game that may have missed the notices of some lines reads them again, and tells by their ids which it has had.
TEST_F(ServerMatches, AChatLineIsReadByItsAddresseeAlone) {
    beginBattle();
    const Json line = mAnn.must("POST", "/v1/data/chats",
                                {{"uid", mAnn.id}, {"destUid", mBob.id}, {"matchId", mCreated["_id"]}, {"msg", "hi"}});
    EXPECT_EQ(noticesOf(mBob).back()["chatId"], line["_id"]);
    const Json ofTheMatch = {{"matchId", mCreated["_id"]}};
    EXPECT_EQ(search(mBob, "chats", ofTheMatch), Json::array({line}));
    EXPECT_EQ(mBob.must("GET", pathOf("chats", line)), line);
    // The sender's search by match comes back empty, while a search that names someone else as
    // addressee is refused outright.
    EXPECT_EQ(search(mAnn, "chats", ofTheMatch), nullptr);
    EXPECT_EQ(mEve.call("GET", pathOf("chats", line)).status, 403);
    EXPECT_EQ(mBob.call("POST", "/v1/data/chats/search", {{"query", {{"destUid", mAnn.id}}}}).status, 403);
}

TEST_F(ServerMatches, AFriendMatchCallsTheFriendAndThenTheInviter) {
    // A second connection under Bob's token, so that his poll can be sent before the challenge
    // exists and its answer read afterwards, while mBob stays free for other calls.
    ServerClient waiting = mServer.connect();
    waiting.token = mBob.token;
    waiting.send(waiting.compose("POST", "/v1/push/poll", Json{{"cursor", mCursor}}.dump()));

    create({{"status", "waitingFBOpponent"}, {"a", "FBinvite"}, {"u2", {{"uid", mBob.id}}}});
    EXPECT_EQ(waiting.receive().body["notices"][0]["type"], "newFBMatch");
    // The second slot is Bob's from the creation on, so Eve comes too late even though nobody has
    // accepted.
    EXPECT_EQ(join(mEve), 409);
    for (const int status : {accept(mBob), accept(mAnn), start(mAnn)}) EXPECT_EQ(status, 200);
    // Bob's accept takes the place of a join here and reaches Ann as "newMatch", not "userReady".
    EXPECT_THAT(noticeTypesOf(mAnn), ElementsAre("newMatch"));
    EXPECT_THAT(noticeTypesOf(mBob), ElementsAre("newFBMatch", "userReady"));
}

TEST_F(ServerMatches, OneJoinerWinsAndTwoAcceptsBothSurvive) {
    std::vector<ServerClient> rivals;
    rivals.reserve(8);
    for (int index = 0; index < 8; ++index) rivals.push_back(mServer.newPlayer("rival" + std::to_string(index)));
    create();
    EXPECT_EQ(widen(mAnn), 200);
    EXPECT_EQ(stored()["eloOffset"], 35);
    EXPECT_EQ(race(8, [&](ServerClient&, int index) { return join(rivals[index]); }), 1);
    // The seven joins that lost must not have told Ann anything.
    EXPECT_THAT(noticeTypesOf(mAnn), ElementsAre("newMatch"));

    create();
    // Either order is fine, so the result is not checked: a widening after the join is refused,
    // and one before it does not hinder the join.
    race(2, [&](ServerClient&, int index) { return index == 0 ? widen(mAnn) : join(mBob); });
    // Each accept carries one slot. If the server wrote back a whole record read before the
    // other's accept, one "OK" would be lost.
    EXPECT_EQ(race(2, [&](ServerClient&, int index) { return accept(index == 0 ? mAnn : mBob); }), 2);
    EXPECT_EQ(stored()["u1"]["status"], "OK");
    EXPECT_EQ(stored()["u2"]["status"], "OK");

    start(mAnn);
    race(2, [&](ServerClient&, int index) { return index == 0 ? playRound(mAnn) : surrender(mBob); });
    // Holds for both orders: a surrender after the round overwrites "a", and a round after the
    // surrender is refused.
    EXPECT_EQ(stored()["a"], "surrender");
}

TEST_F(ServerMatches, AStepThatComesTooLateChangesNothing) {
    // The steps come as a function so that they run after the record has been read; a ready-made
    // vector would have run them before.
    const auto expectTooLate = [&](const char* when, const std::function<std::vector<int>()>& steps) {
        const Json before = stored();
        EXPECT_THAT(steps(), testing::Each(409)) << when;
        EXPECT_EQ(stored(), before) << when;
    };
    create();
    expectTooLate("ready", [&] { return std::vector{accept(mAnn), start(mAnn), surrender(mAnn), finish(mAnn)}; });
    join(mBob);
    expectTooLate("joined", [&] { return std::vector{widen(mAnn), join(mEve), playRound(mAnn)}; });
    // Started straight after the join, with neither accept, so that Bob's accept can be among the
    // steps that come too late.
    start(mAnn);
    expectTooLate("active", [&] { return std::vector{widen(mAnn), accept(mBob), start(mAnn)}; });
    surrender(mBob);
    // finish() is not listed, since a surrendered match may still be finished, as the ranked match
    // above does.
    expectTooLate("surrendered", [&] { return std::vector{playRound(mAnn), playRound(mBob), surrender(mAnn)}; });

    for (const bool dead : {false, true}) {
        beginBattle();
        ASSERT_EQ(dead ? abandon(mBob) : finish(mBob), 200);
        // abandon() is left out, because a finished match may still be abandoned.
        expectTooLate("over", [&] {
            return std::vector{widen(mAnn),     join(mEve),      accept(mAnn), start(mAnn),
                               playRound(mAnn), surrender(mAnn), finish(mAnn)};
        });
    }
}

TEST_F(ServerMatches, NobodyWritesForAnotherPlayer) {
    create();
    EXPECT_EQ(join(mAnn), 403);
    EXPECT_EQ(widen(mEve), 403);
    EXPECT_EQ(mEve.call("POST", "/v1/data/matches", mCreated).status, 403);
    // A player may create a match of their own, but not one that is already running.
    EXPECT_EQ(mEve.call("POST", "/v1/data/matches", {{"u1", slotOf(mEve)}, {"status", "active"}}).status, 403);

    join(mBob);
    EXPECT_EQ(start(mBob), 403);
    // Bob's accept also claims Ann's. It is answered 200 for his own slot, and the claim in hers
    // is dropped without an error.
    EXPECT_EQ(act(mBob, {{"a", "user_ready"}, {"u2", slotOf(mBob)}, {"u1", {{"uid", mAnn.id}, {"status", "OK"}}}}),
              200);
    EXPECT_FALSE(stored()["u1"].contains("status"));

    start(mAnn);
    const Json before = stored();
    const auto chat = [&](ServerClient& from, const ServerClient& to) {
        return from.call("POST", "/v1/data/chats", {{"uid", from.id}, {"destUid", to.id}, {"matchId", before["_id"]}})
            .status;
    };
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_THAT((std::vector{playRound(mEve), surrender(mEve), finish(mEve), abandon(mEve), chat(mEve, mAnn),
                             chat(mBob, mEve), act(mBob, {{"a", "surrender"}, {"ua", mAnn.id}}),
                             act(mBob, {{"a", "update_round"}, {"u1", slotOf(mEve)}}), mEve.call("GET", mPath).status,
                             mAnn.call("DELETE", mPath).status}),
                testing::Each(403));
    EXPECT_EQ(stored(), before);
}

TEST_F(ServerMatches, StrangersSeeWaitingMatchesAndOnlyCountRunningOnes) {
    beginBattle();
    EXPECT_EQ(search(mEve, "matches", {{"status", "active"}}), Json::array({{{"_id", mCreated["_id"]}}}));

    create();
    // The time is read after the first match was made, so that match is not later than it; the
    // second, made after the clock moves on by a millisecond, is.
    const Json recent = {{"status", "ready"}, {"currentTimeMS", {{"$gt", mServer.getTime()}}}};
    mServer.advanceTime(1);
    create();
    EXPECT_EQ(search(mEve, "matches", recent), Json::array({mCreated}));

    // A stranger's search must name a plain status that is open to them: none at all, "finished"
    // and a comparison are refused, and so is asking whose a running match is.
    for (const Json& query : {Json::object(), Json{{"status", "finished"}}, Json{{"status", {{"$gt", "active"}}}},
                              Json{{"status", "active"}, {"u1.uid", mAnn.id}}}) {
        EXPECT_EQ(mEve.call("POST", "/v1/data/matches/search", {{"query", query}}).status, 403) << query;
    }
}

TEST_F(ServerMatches, NoticesForAnAbsentPlayerAreDropped) {
    // Eve has not registered yet, so the notice of this challenge is not kept for her; Ann's
    // accept, after the registration, is the first that she hears of.
    create({{"status", "waitingFBOpponent"}, {"u2", {{"uid", mEve.id}}}});
    mCursor = mEve.must("POST", "/v1/push/register")["cursor"];
    accept(mAnn);
    EXPECT_THAT(noticeTypesOf(mEve), ElementsAre("userReady"));
}

// A poll that waits hears of a notice once every transaction older than the one that wrote it has ended, on this
// database: one on another database of the same PostgreSQL server, however long, holds it up only a moment.
TEST_F(ServerMatches, ATransactionOnAnotherDatabaseHoldsUpNoNotice) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    beginBattle();
    mCursor = mBob.must("POST", "/v1/push/poll", {{"cursor", mCursor}})["cursor"];  // past the battle's start
    DatabaseConnection other(TestServer::urlOfDatabase("postgres"));
    other.run("BEGIN");
    // BEGIN alone takes no transaction id in PostgreSQL; this call assigns one, which makes the
    // transaction count as an older one still running.
    other.run("SELECT pg_current_xact_id()");
    std::jthread waiting([&] { EXPECT_THAT(noticeTypesOf(mBob), ElementsAre("newRoundAvailable")); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // for the poll to be held
    EXPECT_EQ(playRound(mAnn), 200);
    // Has to come before the ROLLBACK, so that the notice arrives while the other transaction is
    // still open.
    waiting.join();
    other.run("ROLLBACK");
}

// A batch of writes runs again when one of them clashes with another server's transaction: here Eve's join of
// another match holds that match and waits for her account, which that transaction holds, and which then wants the
// match too; the database breaks the deadlock by failing the batch. Ann's step, earlier in the batch, must not be
// notified twice, and its round is stored whole.
TEST_F(ServerMatches, ABatchThatClashesWithAnotherServerRunsAgainAndNotifiesOnce) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "only servers that share a PostgreSQL database clash";
    beginBattle();
    mCursor = mBob.must("POST", "/v1/push/poll", {{"cursor", mCursor}})["cursor"];  // past the battle's start
    ServerClient dan = mServer.newPlayer("dan");
    // Made without create(), so that mPath still leads to the battle in which Ann plays her round.
    const Json other = dan.must("POST", "/v1/data/matches",
                                {{"status", "ready"}, {"u1", slotOf(dan)}, {"currentTimeMS", mServer.getTime()}});
    const auto joinOther = [&] {
        const Json record = {
            {"u1", slotOf(dan)}, {"u2", slotOf(mEve)}, {"status", "usersAccepting"}, {"a", "invite"}, {"ua", mEve.id}};
        EXPECT_EQ(mEve.call("PUT", pathOf("matches", other), record).status, 200);
    };

    DatabaseConnection holder(mServer.getDatabaseUrl()), rival(mServer.getDatabaseUrl());
    DatabaseConnection watcher(mServer.getDatabaseUrl());
    // The row stays locked until this connection ends its transaction, so holder and rival need a
    // connection each.
    const auto lockAccount = [](DatabaseConnection& connection, const ServerClient& player) {
        connection.run("BEGIN");
        connection.run(fmt::format("SELECT FROM accounts WHERE _id = '{}' FOR UPDATE", player.id));
    };
    // Waits until exactly one session in this database is waiting for a lock. The watcher opens no
    // transaction, so each query sees the activity of that moment.
    const auto awaitWriterWaiting = [&] {
        while (watcher.run("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                           "wait_event_type = 'Lock'") != "1") {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };

    lockAccount(holder, mBob);
    lockAccount(rival, mEve);
    std::jthread blocked([&] { EXPECT_EQ(mBob.call("PATCH", "/v1/me/profile", {{"gold", 1}}).status, 200); });
    awaitWriterWaiting();  // on Bob's account, while the next batch gathers
    std::jthread step([&] { EXPECT_EQ(playRound(mAnn), 200); });
    // Lets Ann's round reach the queue ahead of Eve's join, which puts it earlier in the batch.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::jthread clashing(joinOther);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder.run("ROLLBACK");
    // With Bob's write over, the next lock wait seen must be that of the batch, not the one that
    // was just released.
    blocked.join();
    awaitWriterWaiting();  // on Eve's account, holding the other match
    // Closes the circle: the batch holds this match and wants Eve's account, and the rival the
    // reverse. The ROLLBACK after it frees the account for the second run.
    rival.run(fmt::format("SELECT FROM matches WHERE _id = '{}' FOR UPDATE", other["_id"].get<std::string>()));
    rival.run("ROLLBACK");
    step.join();
    clashing.join();

    EXPECT_THAT(noticeTypesOf(mBob), ElementsAre("newRoundAvailable"));
    EXPECT_EQ(stored()["battleData"]["hand"], 1);  // run again from the whole of what Ann sent
}

// On SQLite a batch's round writes store their records only at its end, where Bob's round is found too large once
// the match's players are added to it. The batch then runs again, each write at once: Ann's round, earlier in it, is
// taken again from what she sent, stored whole and notified once, and Bob's alone refused.
TEST_F(ServerMatches, ABatchWhoseWriteIsRefusedOnlyAtItsEndRunsAgainAndNotifiesOnce) {
    if (TestServer::onPostgres()) GTEST_SKIP() << "SQLite's writer only";
    beginBattle();
    mCursor = mBob.must("POST", "/v1/push/poll", {{"cursor", mCursor}})["cursor"];  // past the battle's start
    constexpr std::size_t MOST_BODY_BYTES = 256 * 1024;
    Json oversized = {{"status", "active"}, {"ua", mBob.id}, {"a", "update_round"}, {"battleData", {{"pad", ""}}}};
    // The padding brings the body, written compactly, to 262,144 - 16 = 262,128 bytes, as each 'x'
    // adds one byte to the length measured with an empty pad. So the request is within the limit
    // by itself, and the two slots that it leaves out take the record over it.
    oversized["battleData"]["pad"] = std::string(MOST_BODY_BYTES - 16 - oversized.dump().size(), 'x');

    // The writer waits for the database's lock with a write of Eve's, while the next batch gathers.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((mServer.getDataFolder() / "brackmoor.db").c_str(), &holder), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock at once rather than at the first write, so the server's
    // writer has to wait.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::jthread blocked([&] { EXPECT_EQ(mEve.call("PATCH", "/v1/me/profile", {{"gold", 1}}).status, 200); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::jthread step([&] { EXPECT_EQ(playRound(mAnn), 200); });
    // Keeps Ann's round ahead of Bob's in the batch, so that a sound write comes before the
    // refused one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::jthread refused([&] { EXPECT_EQ(mBob.call("PUT", mPath, oversized).status, 413); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    blocked.join();
    step.join();
    refused.join();

    EXPECT_THAT(noticeTypesOf(mBob), ElementsAre("newRoundAvailable"));
    EXPECT_EQ(stored()["battleData"]["hand"], 1);
}

}  // namespace
}  // namespace brackmoor
