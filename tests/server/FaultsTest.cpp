#include <random>

#include "ServerTest.h"
#include "platform/core/Error.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using ServerFaults = ServerTest;

TEST_F(ServerFaults, BadInputIsRefusedWithAReasonAndChangesNothing) {
    const Json before = mAnn.must("GET", "/v1/me");
    const auto expectRefused = [&](const char* method, const char* target, const std::string& body, int status) {
        ServerClient client = mServer.connect();
        client.send(mAnn.compose(method, target, body));
        const auto reply = client.receive();
        EXPECT_EQ(reply.status, status) << body.substr(0, 80);
        EXPECT_TRUE(reply.body.contains("error"));
    };

    const std::string deep = R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const std::string& body : {std::string("{"), std::string("[1]"), std::string("{\"a\":\"\xff\"}"), deep}) {
        expectRefused("PUT", "/v1/me/profile", body, 400);
    }
    expectRefused("PUT", "/v1/me/profile", Json{{"a", std::string(400'000, 'x')}}.dump(), 413);
    expectRefused("GET", "/v1/accounts/%zz", "", 400);
    expectRefused("GET", "/v1/data/matches/", "", 404);

    for (const char* search : {R"({"query":{"score":{"$where":1}}})", R"({"query":{"$or":[]}})", R"({"query":[]})",
                               R"({"query":{"uid":{"$in":5}}})", R"({"query":{"uid":null}})", R"({"limit":-1})",
                               R"({"sort":"{score:1}; DROP TABLE accounts"})", R"({"sort":""})"}) {
        expectRefused("POST", "/v1/data/levelsScore/search", search, 400);
    }
    for (const char* search : {R"({"query":{"uid\" OR 1=1 --":"x"}})", R"j({"sort":"{(SELECT 1):1}"})j"}) {
        expectRefused("POST", "/v1/data/levelsScore/search", search, 403);
    }
    EXPECT_EQ(mAnn.must("GET", "/v1/me"), before);

    mAnn.must("PATCH", "/v1/me/profile", {{"a", std::string(200'000, 'x')}});
    EXPECT_EQ(mAnn.call("PATCH", "/v1/me/profile", {{"b", std::string(200'000, 'x')}}).status, 413)
        << "growing by merges";
}

TEST(ServerConnections, SlowAndSilentOnesAreClosedAndHoldUpNobody) {
    const TestServer server({"--patience", "300"});
    ServerClient silent = server.connect();
    ServerClient slow = server.connect();
    slow.send("POST /v1/login HTTP/1.1\r\nContent-Length: 50\r\n\r\n{");
    EXPECT_EQ(server.connect().call("GET", "/v1/ping").status, 200);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(silent.receive().status, 0);
    EXPECT_EQ(slow.receive().status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "it was the client that gave up";
}

std::string mutate(std::string text, std::mt19937& random) {
    static const std::vector<std::string> PIECES = {
        "{",       "}",        "[",    "]",    "\"", ":",    ",",       "%",    "/", "-1", "null", "1e999",
        "\\u0000", "\"$and\"", "\r\n", "\xff", "{}", "[[]]", "\"$in\"", "true", "?", "&",  "'"};
    for (auto count = random() % 3 + 1; count > 0; --count) {
        const std::string piece =
            random() % 4 == 0 ? std::string(1, static_cast<char>(random())) : PIECES[random() % PIECES.size()];
        text.replace(random() % (text.size() + 1), random() % 5, piece);
    }
    return text;
}

/// Swaps one value, anywhere in the document, for one of another kind: well-formed input that gets past the parser.
Json confuse(const Json& document, std::mt19937& random) {
    static const Json VALUES = Json::parse(R"([null, true, -1, 1e308, 18446744073709551615, "", "x", [], [[]], {}])");
    const Json leaves = document.flatten();
    Json::json_pointer place(std::next(leaves.begin(), random() % leaves.size()).key());
    while (!place.empty() && random() % 3 == 0) place = place.parent_pointer();
    Json confused = document;
    confused[place] = VALUES[random() % VALUES.size()];
    return confused;
}

// For a long run: --gtest_repeat=N --gtest_shuffle, which gives each round another seed.
TEST_F(ServerFaults, FuzzedRequestsNeverBreakTheServer) {
    const Json match = {{"u1", {{"uid", mAnn.id}}}, {"u2", {{"uid", mBob.id}}}, {"status", "waitingFBOpponent"}};
    const Json filter = Json::parse(R"({"$and": [{"uid": {"$in": ["a", 1]}}, {"score": {"$gt": "5"}}]})");
    const std::vector<std::tuple<const char*, std::string, Json>> samples = {
        {"POST", "/v1/data/levelsScore/search", {{"query", filter}, {"sort", "{'score':1}"}, {"limit", 50}}},
        {"POST", "/v1/data/matches", match},
        {"PATCH",
         pathOf("matches", mAnn.must("POST", "/v1/data/matches", match)),
         {{"a", "user_ready"}, {"u1", match["u1"]}}},
        {"POST", "/v1/accounts", {{"credentials", {{"open_udid", "x"}}}, {"profile", {{"elo", 1}}}}},
        {"GET", "/graph/sample/picture?width=8&height=%38", {{"unread", 1}}},
    };

    std::mt19937 random(testing::UnitTest::GetInstance()->random_seed() * GTEST_FLAG_GET(shuffle));
    for (int round = 0; round < 3000; ++round) {
        const auto& [method, target, body] = samples[random() % samples.size()];
        const std::array requests = {mAnn.compose(method, target, mutate(body.dump(), random)),
                                     mAnn.compose(method, target, confuse(body, random).dump()),
                                     mAnn.compose(method, mutate(target, random), body.dump()),
                                     mutate(mAnn.compose(method, target, body.dump()), random)};
        const std::string& request = requests[round % requests.size()];
        ServerClient client = mServer.connect();
        client.send(request);
        client.finishSending();
        ASSERT_LT(client.receive().status, 500) << request;
    }
    EXPECT_EQ(mServer.stop(), 0);
}

TEST_F(ServerFaults, EveryAcknowledgedWriteSurvivesAKill) {
    constexpr int WRITERS = 8;
    std::array<std::vector<std::string>, WRITERS> acknowledged;
    std::atomic<int> total = 0;
    {
        std::vector<std::jthread> writers;
        writers.reserve(WRITERS);
        for (auto& paths : acknowledged) {
            writers.emplace_back([&, client = mServer.connect()]() mutable {
                client.token = mAnn.token;
                const auto write = [&] { return client.call("POST", "/v1/data/levelsScore", {{"uid", mAnn.id}}); };
                for (auto reply = write(); reply.status == 200; reply = write(), ++total) {
                    paths.push_back(pathOf("levelsScore", reply.body));
                }
            });
        }
        for (int waited = 0; total < 500 && waited < 20'000; ++waited) std::this_thread::sleep_for(1ms);
        mServer.stop(SIGKILL);
    }
    ASSERT_GE(total, 500);

    mServer.start();
    ServerClient reader = mServer.connect();
    reader.token = mAnn.token;
    for (const auto& paths : acknowledged) {
        for (const std::string& path : paths) ASSERT_NE(reader.must("GET", path), nullptr);
    }
}

TEST_F(ServerFaults, ABackupTakenWhileServingCanBeServed) {
    const TemporaryFolder safe;
    if (TestServer::onPostgres()) {
        try {
            mServer.operate({"backup", safe / "brackmoor.db"});
            ADD_FAILURE() << "a backup of PostgreSQL";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("pg_dump"));
        }
        GTEST_SKIP() << "PostgreSQL's backups are pg_dump's";
    }
    mServer.operate({"backup", safe / "brackmoor.db"});
    mAnn.must("PATCH", "/v1/me/profile", {{"gold", 0}});
    EXPECT_EQ(mServer.stop(), 0);

    fs::remove_all(mServer.getDataFolder());
    fs::copy(safe.getPath(), mServer.getDataFolder());
    mServer.start();
    ServerClient reader = mServer.connect();
    reader.token = mAnn.token;
    EXPECT_EQ(reader.must("GET", "/v1/me")["profile"]["gold"], 70);
}

bool eventually(const std::function<bool()>& condition) {
    for (int waited = 0; waited < 2000 && !condition(); ++waited) std::this_thread::sleep_for(10ms);
    return condition();
}

TEST(ServerLaunch, GamesShareOneServerWhichLeavesWithTheLast) {
    const TemporaryFolder folder;
    const auto launch = [&](const char* name) {
        const auto game = "echo $BRACKMOOR_API_ADDRESS; exec sleep 60";
        return TestServer::spawn({"launch", "--data", folder / "data", "--", "sh", "-c", game}, folder / name);
    };
    const auto addressOf = [&](const char* name) {
        eventually([&] { return fs::exists(folder / name) && !readFile(folder / name).empty(); });
        return readFile(folder / name);
    };
    const auto end = [](int game) {
        kill(game, SIGKILL);
        TestServer::awaitExit(game);
    };

    const int first = launch("first");
    const int second = launch("second");
    const std::string address = addressOf("first");
    EXPECT_EQ(addressOf("second"), address);

    end(first);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(ServerClient(std::stoi(address.substr(address.rfind(':') + 1))).call("GET", "/v1/ping").status, 200);
    end(second);
    EXPECT_TRUE(eventually([&] { return readFile(folder / "data/server.log").ends_with("stopped\n"); }));
}

}  // namespace
}  // namespace brackmoor
