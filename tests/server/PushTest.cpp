#include <limits>

#include "ServerTest.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr int CHATS_A_MINUTE = 60;  // what the server takes from one player
constexpr std::int64_t MINUTE_MS = 60'000;

/// Bob and Ann in a match that both have accepted, so that their chat lines reach each other; Ann has registered for
/// push.
class ServerPush : public ServerTest {
protected:
    ServerPush() {
        const Json slot = {{"uid", mAnn.id}, {"elo", "1100"}};
        mMatch = mAnn.must("POST", "/v1/data/matches",
                           {{"u1", slot}, {"status", "ready"}, {"matchType", "RANKED"}, {"eloOffset", 10}});
        const std::string path = pathOf("matches", mMatch);
        mBob.must("PUT", path,
                  {{"u1", slot},
                   {"u2", {{"uid", mBob.id}, {"elo", "1100"}}},
                   {"status", "usersAccepting"},
                   {"a", "invite"},
                   {"ua", mBob.id}});
        mAnn.must("PATCH", path, {{"u1", {{"uid", mAnn.id}, {"elo", "1100"}, {"status", "OK"}}}, {"a", "user_ready"}});
        mBob.must("PATCH", path, {{"u2", {{"uid", mBob.id}, {"elo", "1100"}, {"status", "OK"}}}, {"a", "user_ready"}});
        mCursor = mAnn.must("POST", "/v1/push/register")["cursor"];
    }

    int chat(ServerClient& from, const ServerClient& to, const std::string& line) {
        return from
            .call("POST", "/v1/data/chats",
                  {{"uid", from.id}, {"destUid", to.id}, {"matchId", mMatch["_id"]}, {"msg", line}})
            .status;
    }

    /// Ann's poll from any cursor; status 0 when it is held rather than answered.
    ServerClient::Reply poll(const Json& cursor, std::chrono::milliseconds patience = 2s) {
        ServerClient client = mServer.connect();
        client.token = mAnn.token;
        client.send(client.compose("POST", "/v1/push/poll", Json{{"cursor", cursor}}.dump()));
        if (!client.isAnswered(patience)) return {};
        return client.receive();
    }

    static std::vector<std::string> linesOf(const ServerClient::Reply& reply) {
        std::vector<std::string> lines;
        for (const Json& notice : reply.body.at("notices")) lines.push_back(notice.at("msg"));
        return lines;
    }

    Json mMatch;
    std::int64_t mCursor = 0;
};

// A cursor that the server never handed out, as one spoilt on its way would be, is refused or answered as a fresh
// start: the notices from the true cursor are all still there, and none comes twice.
TEST_F(ServerPush, ACursorOutOfRangeLosesAndDoublesNothing) {
    ASSERT_EQ(chat(mBob, mAnn, "one"), 200);
    const auto first = poll(mCursor);
    ASSERT_THAT(linesOf(first), ElementsAre("one"));
    const std::int64_t cursor = first.body.at("cursor");
    ASSERT_EQ(chat(mBob, mAnn, "two"), 200);

    struct Case {
        Json cursor;
        int status;  ///< 200 for an answer that says that some may have been dropped
    };
    const std::vector<Case> cases = {
        {0, 200},
        {-1, 400},
        {std::numeric_limits<std::int64_t>::max(), 400},
        {std::numeric_limits<std::uint64_t>::max(), 400},
        {cursor + 1'000'000'000'000, 400},
        {1.5, 400},
        {std::to_string(cursor), 400},
        {nullptr, 400},
    };
    for (const Case& wrong : cases) {
        const auto reply = poll(wrong.cursor);
        ASSERT_EQ(reply.status, wrong.status) << "from " << wrong.cursor;
        if (reply.status == 400) {
            EXPECT_TRUE(reply.body.contains("error")) << "from " << wrong.cursor;
        } else {
            EXPECT_TRUE(reply.body.value("dropped", false)) << "from " << wrong.cursor;
            EXPECT_TRUE(linesOf(reply).empty()) << "from " << wrong.cursor;
            EXPECT_GE(reply.body.at("cursor"), cursor) << "from " << wrong.cursor;
        }
    }
    const auto after = poll(cursor);
    EXPECT_THAT(linesOf(after), ElementsAre("two"));
    EXPECT_FALSE(after.body.contains("dropped"));
    EXPECT_EQ(poll(after.body.at("cursor"), 500ms).status, 0) << "held, with nothing more to tell";
}

// However many come between two polls, the next polls hand over every one, in order, a page at a time.
TEST_F(ServerPush, EveryNoticeSinceTheCursorArrivesInPages) {
    constexpr int LINES = 100;
    constexpr std::size_t PAGE = 64;
    std::vector<std::string> sent;
    for (int line = 0; line < LINES; ++line) {
        if (line > 0 && line % CHATS_A_MINUTE == 0) mServer.advanceTime(MINUTE_MS);
        sent.push_back("line " + std::to_string(line));
        ASSERT_EQ(chat(mBob, mAnn, sent.back()), 200) << sent.back();
    }

    std::vector<std::string> received;
    Json cursor = mCursor;
    for (int page = 0; page < 4 && received.size() < sent.size(); ++page) {
        const auto reply = poll(cursor);
        ASSERT_EQ(reply.status, 200);
        EXPECT_FALSE(reply.body.contains("dropped"));
        const auto lines = linesOf(reply);
        EXPECT_LE(lines.size(), PAGE);
        received.insert(received.end(), lines.begin(), lines.end());
        cursor = reply.body.at("cursor");
    }
    EXPECT_EQ(received, sent);
    EXPECT_EQ(poll(cursor, 500ms).status, 0) << "held, with nothing more to tell";
}

// A server that has lost the notices that a cursor asks for says so, once, rather than answering as if there were none.
TEST_F(ServerPush, APollAfterTheNoticesWereLostIsToldSo) {
    if (TestServer::onPostgres()) GTEST_SKIP() << "on PostgreSQL, a restarted server reads them from the database";
    ASSERT_EQ(chat(mBob, mAnn, "before"), 200);
    mServer.stop();
    mServer.start();
    ServerClient bob = mServer.connect();  // the old connection went with the server
    bob.id = mBob.id;
    bob.token = mBob.token;
    const auto reply = poll(mCursor);
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body.value("dropped", false));
    EXPECT_TRUE(linesOf(reply).empty());

    ASSERT_EQ(chat(bob, mAnn, "after"), 200);
    const auto next = poll(reply.body.at("cursor"));
    EXPECT_THAT(linesOf(next), ElementsAre("after"));
    EXPECT_FALSE(next.body.contains("dropped"));
}

TEST_F(ServerPush, ChatLinesHaveAPerPlayerRate) {
    for (int line = 0; line < CHATS_A_MINUTE; ++line) ASSERT_EQ(chat(mBob, mAnn, "hi"), 200) << line;
    const auto refused = mBob.call("POST", "/v1/data/chats",
                                   {{"uid", mBob.id}, {"destUid", mAnn.id}, {"matchId", mMatch["_id"]}, {"msg", "hi"}});
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(refused.body.contains("error"));
    EXPECT_EQ(chat(mAnn, mBob, "hi"), 200) << "each player has a rate of their own";
    mServer.advanceTime(MINUTE_MS);
    EXPECT_EQ(chat(mBob, mAnn, "hi"), 200);
}

// Polls whose clients hang up at once cannot keep the cap reached: each gives its place back.
TEST(ServerPushCap, APollWhoseClientHasGoneFreesItsPlace) {
    constexpr int CAP = 3;
    const TestServer server({"--held-polls", std::to_string(CAP)});
    const auto heldPoll = [&](const ServerClient& player) {
        ServerClient client = server.connect();
        client.token = player.token;
        const Json cursor = client.must("POST", "/v1/push/register")["cursor"];
        client.send(client.compose("POST", "/v1/push/poll", Json{{"cursor", cursor}}.dump()));
        return client;
    };
    for (int round = 0; round < 3; ++round) {
        for (int player = 0; player < CAP; ++player) {
            const ServerClient gone = heldPoll(server.newPlayer(fmt::format("gone{}-{}", round, player)));
            EXPECT_FALSE(gone.isAnswered(100ms));
        }
    }
    const ServerClient newcomer = server.newPlayer("newcomer");
    ServerClient waiting = heldPoll(newcomer);
    EXPECT_FALSE(waiting.isAnswered(1s)) << "held, not refused: "
                                         << (waiting.isAnswered() ? waiting.receive().body : "");
}

// On PostgreSQL a server holds as many database connections as docs/server.md says, from its start, its announcer's
// included: none is opened later, for its first notice, to find the database full.
TEST_F(ServerPush, OnPostgresAServerHoldsTheConnectionsThatTheDocsSayFromItsStart) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "PostgreSQL only";
    constexpr int CONNECTIONS = 15;
    ASSERT_EQ(chat(mBob, mAnn, "one"), 200);
    ASSERT_THAT(linesOf(poll(mCursor)), testing::Contains("one"));
    EXPECT_EQ(mServer.queryDatabase("SELECT count(*) FROM pg_stat_activity "
                                    "WHERE datname = current_database() AND pid <> pg_backend_pid()"),
              std::to_string(CONNECTIONS * TestServer::countServers()) + "\n");
}

}  // namespace
}  // namespace brackmoor
