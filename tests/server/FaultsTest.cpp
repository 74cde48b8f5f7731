#include <latch>
#include <random>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "ServerTest.h"
#include "platform/core/Error.h"
#include "platform/storage/Files.h"
#include "server/storage/OpenStorage.h"
#include "support/EnvironmentVariable.h"
#include "support/OwnPostgres.h"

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

    for (const char* search :
         {R"({"query":{"score":{"$where":1}}})", R"({"query":{"$or":[]}})", R"({"query":[]})",
          R"({"query":{"uid":{"$in":5}}})", R"({"query":{"uid":null}})", R"({"limit":-1})",
          R"({"sort":"{score:1}; DROP TABLE accounts"})", R"({"sort":""})", R"({"sort":"{score:1}","skip":10001})"}) {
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

// A path has one spelling, the one that the proxy in front limits: another, such as with a slash after it, would slip
// past the proxy's limit on that route, so it is no route at all. An escaped letter reads as the letter, as the proxy
// reads it too.
TEST_F(ServerFaults, APathIsRoutedOnlyAsItIsSpelledPlainly) {
    const Json before = mAnn.must("GET", "/v1/me");
    const Json signUp = {{"credentials", {{"open_udid", "slashed"}}}, {"profile", Json::object()}};
    const Json score = {{"uid", mAnn.id}, {"levelSku", "level_01"}};
    const Json user = {{"name", "Slash"}, {"password", TestServer::PASSWORD}};
    const std::initializer_list<std::tuple<const char*, const char*, Json>> others = {
        {"POST", "/v1/accounts/", signUp},
        {"POST", "//v1/accounts", signUp},
        {"POST", "/v1//accounts", signUp},
        {"POST", "/v1/accounts/search/", Json::object()},
        {"POST", "/v1/data/levelsScore/search/", Json::object()},
        {"POST", "/v1/data/levelsScore//search", Json::object()},
        {"POST", "/v1/data/levelsScore/", score},
        {"POST", "/social/register/", user},
        {"PATCH", "/v1/me/profile/", {{"gold", 1}}},
        {"GET", "/v1/me/", nullptr},
        {"GET", "/v1/accounts/.", nullptr},
        {"GET", "/v1/accounts/%2E%2E", nullptr},
    };
    for (const auto& [method, target, body] : others) {
        const auto reply = mAnn.call(method, target, body);
        EXPECT_EQ(reply.status, 404) << method << ' ' << target;
        EXPECT_TRUE(reply.body.contains("error")) << target;
    }
    EXPECT_EQ(mAnn.call("POST", "/v1/login", {{"open_udid", "slashed"}}).status, 401);
    EXPECT_EQ(mAnn.call("POST", "/social/login", user).status, 401);
    EXPECT_TRUE(search(mAnn, "levelsScore").empty());
    EXPECT_EQ(mAnn.must("GET", "/v1/me"), before);
    EXPECT_EQ(mAnn.call("POST", "/v1/%61ccounts/search", Json::object()).status, 200);
}

// A write that carries a document and comes without one is refused, rather than read as an empty one, which would
// empty what it replaces. One that only acts, such as a logout, needs none.
TEST_F(ServerFaults, AWriteWithoutItsDocumentIsRefusedAndChangesNothing) {
    const std::string score =
        pathOf("levelsScore", mAnn.must("POST", "/v1/data/levelsScore", {{"uid", mAnn.id}, {"nick", "ann"}}));
    const Json before = mAnn.must("GET", "/v1/me");
    const Json stored = mAnn.must("GET", score);
    for (const auto& [method, target] : {std::pair{"PUT", "/v1/me/profile"},
                                         {"PATCH", "/v1/me/profile"},
                                         {"POST", "/v1/me/link"},
                                         {"POST", "/v1/data/levelsScore"},
                                         {"PATCH", score.c_str()},
                                         {"PUT", score.c_str()},
                                         {"POST", "/v1/accounts"},
                                         {"POST", "/v1/login"},
                                         {"POST", "/social/register"},
                                         {"POST", "/social/login"}}) {
        const auto reply = mAnn.call(method, target);
        EXPECT_EQ(reply.status, 400) << method << ' ' << target;
        EXPECT_TRUE(reply.body.contains("error")) << target;
    }
    EXPECT_EQ(mAnn.must("GET", "/v1/me"), before);
    EXPECT_EQ(mAnn.must("GET", score), stored);
    EXPECT_EQ(search(mAnn, "levelsScore").size(), 1u);
    mAnn.must("POST", "/v1/logout");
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

TEST(ServerConnections, OneThatSendsNothingIsCutWithinAFewSeconds) {
    const TestServer server;  // whose patience with a request that has begun is 10 s
    ServerClient silent = server.connect();
    EXPECT_TRUE(silent.isAnswered(6s));
    EXPECT_EQ(silent.receive().status, 0);
    EXPECT_EQ(server.connect().call("GET", "/v1/ping").status, 200);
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
    befriend(mAnn, mBob);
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

TEST_F(ServerFaults, ADamagedDatabaseIsRefusedAtStartSayingWhatToDo) {
    if (TestServer::onPostgres()) GTEST_SKIP() << "SQLite's file only";
    for (int score = 0; score < 300; ++score) {
        mAnn.must("POST", "/v1/data/levelsScore",
                  {{"uid", mAnn.id}, {"score", score}, {"nick", std::string(200, 'x')}});
    }
    ASSERT_EQ(mServer.stop(), 0);
    const fs::path file = mServer.getDataFolder() / "brackmoor.db";
    const std::string sound = readFile(file);
    constexpr std::size_t PAGE_BYTES = 4096;
    ASSERT_GT(sound.size(), 40 * PAGE_BYTES);

    // Scribbled over in the middle of every third page past the first few, as a failing disk might leave it.
    std::string scribbled = sound;
    for (std::size_t page = 8; page < sound.size() / PAGE_BYTES; page += 3) {
        scribbled.replace(page * PAGE_BYTES + 512, 256, std::string(256, '\xa5'));
    }
    const std::initializer_list<std::pair<const char*, std::string>> damages = {
        {"truncated", sound.substr(0, 50)},
        {"a bad header", "not a database" + sound.substr(14)},
        {"damaged pages", scribbled},
    };
    for (const auto& [damage, content] : damages) {
        for (const char* leftover : {"-wal", "-shm"}) fs::remove(file.string() + leftover);
        writeFile(file, content);
        EXPECT_THROW(mServer.start(), Error) << damage << " was served";
        const std::string log = mServer.readLog();
        EXPECT_THAT(log, testing::HasSubstr(file.string())) << damage;
        EXPECT_THAT(log, testing::HasSubstr("restore the backup")) << damage;
        EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
        if (mServer.getProcessId() != 0) mServer.stop();
    }
}

// A record whose text was damaged where the file's pages are sound: reading or writing it is the server's failure,
// named once in the log, and the rest of its collection is still read and searched.
TEST_F(ServerFaults, ADamagedRecordFailsAloneAndIsReportedOnce) {
    if (TestServer::onPostgres()) GTEST_SKIP() << "PostgreSQL checks a record's JSON as it stores it";
    const auto add = [&](const char* level) {
        return mAnn.must("POST", "/v1/data/levelsScore", {{"uid", mAnn.id}, {"levelSku", level}, {"score", 1}});
    };
    const Json kept = add("level_01");
    // Cut short, and a byte of a text turned into one that is no UTF-8.
    const std::vector<std::pair<Json, const char*>> damaged = {
        {add("level_02"), "substr(doc, 1, length(doc) - 2)"},
        {add("level_03"),
         "substr(doc, 1, instr(doc, 'level_03')) || CAST(X'FF' AS TEXT) || "
         "substr(doc, instr(doc, 'level_03') + 2)"}};
    ASSERT_EQ(mServer.stop(), 0);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((mServer.getDataFolder() / "brackmoor.db").c_str(), &database), SQLITE_OK);
    for (const auto& [record, damage] : damaged) {
        const std::string sql = fmt::format(R"(UPDATE "levelsScore" SET doc = {} WHERE _id = '{}')", damage,
                                            record.at("_id").get<std::string>());
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(database);
    mServer.start();

    ServerClient ann = mServer.connect();
    ann.token = mAnn.token;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [record, damage] : damaged) {
            EXPECT_EQ(ann.call("GET", pathOf("levelsScore", record)).status, 500) << damage;
            EXPECT_EQ(ann.call("PATCH", pathOf("levelsScore", record), {{"nick", "new"}}).status, 500) << damage;
        }
        EXPECT_EQ(ann.must("GET", pathOf("levelsScore", kept)), kept);
        EXPECT_EQ(search(ann, "levelsScore", {{"uid", mAnn.id}}), Json::array({kept}));
    }
    const std::string log = mServer.readLog();
    for (const auto& [record, damage] : damaged) {
        // The request lines name the record too, each time it is asked for: the report is the line that says why.
        const std::string named = "damaged record: levelsScore/" + record.at("_id").get<std::string>();
        std::size_t times = 0;
        for (auto at = log.find(named); at != std::string::npos; at = log.find(named, at + 1)) ++times;
        EXPECT_EQ(times, 1u) << damage << '\n' << log;
    }
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("error:")));
}

// A login that finds its account damaged is the server's failure, as any other request for the record is: not a failed
// login, which would count against everyone behind the address.
TEST_F(ServerFaults, ALoginToADamagedAccountFailsAsTheServersFaultAndCountsForNothing) {
    if (TestServer::onPostgres()) GTEST_SKIP() << "PostgreSQL checks a record's JSON as it stores it";
    ASSERT_EQ(mServer.stop(), 0);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((mServer.getDataFolder() / "brackmoor.db").c_str(), &database), SQLITE_OK);
    const std::string sql =
        fmt::format("UPDATE accounts SET doc = substr(doc, 1, length(doc) - 2) WHERE _id = '{}'", mBob.id);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
    mServer.start();

    ServerClient neighbour = mServer.connect();
    constexpr int FAILED_LOGINS = 20;
    for (int attempt = 0; attempt <= FAILED_LOGINS; ++attempt) {
        ASSERT_EQ(neighbour.call("POST", "/v1/login", {{"open_udid", "device-bob"}}).status, 500) << attempt;
    }
    EXPECT_EQ(neighbour.call("POST", "/v1/login", {{"open_udid", "device-eve"}}).status, 200);
    EXPECT_THAT(mServer.readLog(), testing::HasSubstr("damaged record: accounts/" + mBob.id));
}

// A searchable text longer than the server now takes, stored by a server of before: the record is still read, in a
// write as elsewhere, and its owner may shorten the text.
TEST_F(ServerFaults, ATextStoredLongerThanNowTakenIsStillReadAndCanBeShortened) {
    if (TestServer::onPostgres()) GTEST_SKIP() << "the record is stored long through SQLite's own file";
    const std::string longName(2000, 'x');
    ASSERT_EQ(mServer.stop(), 0);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((mServer.getDataFolder() / "brackmoor.db").c_str(), &database), SQLITE_OK);
    const std::string sql = fmt::format(R"(UPDATE accounts SET doc = json_set(doc, '$.profile.playerName', '{0}'),
                                                                "profile.playerName" = '{0}' WHERE _id = '{1}')",
                                        longName, mAnn.id);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
    mServer.start();

    ServerClient ann = mServer.connect();
    ann.token = mAnn.token;
    EXPECT_EQ(ann.must("GET", "/v1/me").at("profile").at("playerName"), longName);
    const auto renamed = ann.call("PATCH", "/v1/me/profile", {{"playerName", "Ann"}});
    EXPECT_EQ(renamed.status, 200) << renamed.body;
    EXPECT_EQ(ann.must("GET", "/v1/me").at("profile").at("playerName"), "Ann");
    EXPECT_THAT(mServer.readLog(), testing::Not(testing::HasSubstr("error:")));
}

/// A loopback port that nobody listens on: one that was free a moment ago.
int closedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

TEST(ServerDatabase, OneThatCannotBeReachedAtStartIsOneLineAndAFailure) {
    const TemporaryFolder folder;
    const int port = closedPort();

    const auto start = std::chrono::steady_clock::now();
    const int server = TestServer::spawn({"serve", "--data", folder / "data", "--listen", "127.0.0.1:0", "--database",
                                          fmt::format("postgresql://brackmoor:secret@127.0.0.1:{}/game", port)},
                                         folder / "log");
    EXPECT_NE(TestServer::awaitExit(server), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    const std::string log = readFile(folder / "log");
    EXPECT_THAT(log, testing::StartsWith(
                         fmt::format("brackmoor-server: cannot reach the database game on 127.0.0.1:{}", port)));
    EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("secret")));
}

// A server that cannot have every database connection it needs at start, its announcer's of push notices included,
// says so and stops, rather than serve with notices that wait out each poll; given as many as docs/server.md says, it
// serves.
TEST(ServerDatabase, AServerShortOfAConnectionAtStartSaysSoAndStops) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "PostgreSQL only";
    constexpr int CONNECTIONS = 15;
    const std::string role = fmt::format("limited{}", getpid());
    TestServer::administer(fmt::format("CREATE ROLE {} LOGIN", role));
    TestServer::administer(fmt::format("CREATE DATABASE {} OWNER {}", role, role));
    std::string url = TestServer::urlOfDatabase(role);
    url.replace(url.find("//") + 2, url.find('@') - url.find("//") - 2, role);

    for (const auto& [limit, serves] : {std::pair(CONNECTIONS - 1, false), std::pair(CONNECTIONS, true)}) {
        TestServer::administer(fmt::format("ALTER ROLE {} CONNECTION LIMIT {}", role, limit));
        const TemporaryFolder folder;
        const int server = TestServer::spawn(
            {"serve", "--data", folder / "data", "--listen", "127.0.0.1:0", "--database", url}, folder / "log");
        int status = 0;
        bool served = false, exited = false;
        for (int look = 0; look < 1000 && !served && !exited; ++look) {
            exited = waitpid(server, &status, WNOHANG) == server;
            served = !exited && fs::exists(folder / "data" / "address");
            if (!served && !exited) std::this_thread::sleep_for(10ms);
        }
        if (!exited) kill(server, SIGTERM);
        const std::string log = readFile(folder / "log");
        EXPECT_EQ(served, serves) << limit << " connections: " << log;
        if (serves) {
            EXPECT_EQ(TestServer::awaitExit(server), 0) << log;
        } else {
            EXPECT_TRUE(exited && WEXITSTATUS(status) == 1) << log;
            EXPECT_THAT(log, testing::HasSubstr("too many connections for role"));
        }
    }
    TestServer::administer(fmt::format("DROP DATABASE {} WITH (FORCE)", role));
    TestServer::administer(fmt::format("DROP ROLE {}", role));
}

/// The player on a connection of their own: a 503 closes its connection, so that whoever is refused gives the
/// descriptor back, and the next call comes anew.
ServerClient anew(const TestServer& server, const ServerClient& player) {
    ServerClient client = server.connect();
    client.id = player.id;
    client.token = player.token;
    return client;
}

TEST_F(ServerFaults, ALostDatabaseIsAnsweredAtOnceAndTakenUpAgainWhenItIsBack) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "PostgreSQL only";
    const std::string database = mServer.getDatabaseName();
    const auto cut = [&] {
        TestServer::administer(fmt::format(R"(ALTER DATABASE "{}" ALLOW_CONNECTIONS false)", database));
        TestServer::administer(
            fmt::format("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '{}'", database));
    };
    anew(mServer, mAnn).must("PATCH", "/v1/me/profile", {{"gold", 1}});
    cut();

    // Each connection of the server finds out for itself, so ask more often than it has connections.
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < 8; ++attempt) {
        const auto reply = anew(mServer, mAnn).call("GET", "/v1/me");
        EXPECT_EQ(reply.status, 503);
        EXPECT_TRUE(reply.body.contains("error"));
        EXPECT_EQ(anew(mServer, mAnn).call("PATCH", "/v1/me/profile", {{"gold", 2}}).status, 503);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the server made its clients wait";

    TestServer::administer(fmt::format(R"(ALTER DATABASE "{}" ALLOW_CONNECTIONS true)", database));
    anew(mServer, mAnn).must("PATCH", "/v1/me/profile", {{"gold", 3}});
    for (int attempt = 0; attempt < 8; ++attempt)
        EXPECT_EQ(anew(mServer, mAnn).must("GET", "/v1/me")["profile"]["gold"], 3);

    // Connections lost while idle, with the database back at once: nobody notices.
    cut();
    TestServer::administer(fmt::format(R"(ALTER DATABASE "{}" ALLOW_CONNECTIONS true)", database));
    for (int attempt = 0; attempt < 20; ++attempt) {
        EXPECT_EQ(anew(mServer, mAnn).must("PATCH", "/v1/me/profile", {{"gold", attempt}})["profile"]["gold"], attempt);
        EXPECT_EQ(anew(mServer, mAnn).must("GET", "/v1/me")["profile"]["gold"], attempt);
    }
}

TEST_F(ServerFaults, AWriteThatWaitsOnTheDatabaseIsAnsweredWithinTheClientsPatience) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "PostgreSQL only";
    // Another server's transaction that holds ann's account and does not end.
    const auto other = server::openStorage({}, mServer.getDatabaseUrl());
    std::latch held(1);
    std::atomic<bool> released = false;
    std::jthread holder([&] {
        other->transact([&] {
            other->read("accounts", mAnn.id);
            held.count_down();
            while (!released) std::this_thread::sleep_for(10ms);
        });
    });
    held.wait();

    const auto start = std::chrono::steady_clock::now();
    const auto reply = anew(mServer, mAnn).call("PATCH", "/v1/me/profile", {{"gold", 5}});
    const auto waited = std::chrono::steady_clock::now() - start;
    released = true;
    holder.join();
    EXPECT_EQ(reply.status, 503);
    EXPECT_LT(waited, 10s) << "the patience of a client";
    EXPECT_EQ(anew(mServer, mAnn).must("PATCH", "/v1/me/profile", {{"gold", 6}})["profile"]["gold"], 6);
}

bool eventually(const std::function<bool()>& condition) {
    for (int waited = 0; waited < 2000 && !condition(); ++waited) std::this_thread::sleep_for(10ms);
    return condition();
}

TEST(ServerDatabase, AStalledOneHoldsNobodyPastTheirPatienceAndIsTakenUpAgainOnceItRuns) {
    if (TestServer::onPostgres()) GTEST_SKIP() << "it brings a PostgreSQL of its own, whichever storage the run is on";
    OwnPostgres postgres;
    if (postgres.getUrl().empty()) GTEST_SKIP() << "no PostgreSQL here";
    const EnvironmentVariable storage("BRACKMOOR_TEST_STORAGE", "postgresql");
    const EnvironmentVariable administrator("BRACKMOOR_TEST_POSTGRES", postgres.getUrl());
    const TestServer server;
    const ServerClient ann = server.newPlayer("ann");
    anew(server, ann).must("PATCH", "/v1/me/profile", {{"gold", 1}});

    // Reads and writes at once, more than the server has connections, and some more once they have been answered.
    postgres.pause();
    constexpr int CALLERS = 6;
    const auto callAll = [&] {
        std::vector<std::jthread> callers;
        std::vector<ServerClient::Reply> replies(2 * CALLERS);
        std::vector<std::chrono::steady_clock::duration> waits(replies.size());
        std::atomic<std::size_t> answered = 0;
        for (std::size_t i = 0; i < replies.size(); ++i) {
            callers.emplace_back([&, i] {
                const auto start = std::chrono::steady_clock::now();
                replies[i] = i % 2 == 0 ? anew(server, ann).call("GET", "/v1/me")
                                        : anew(server, ann).call("PATCH", "/v1/me/profile", {{"gold", 2}});
                waits[i] = std::chrono::steady_clock::now() - start;
                ++answered;
            });
        }
        // A server that waits for the database as long as it stalls is let off after a while, and found out below.
        for (int waited = 0; waited < 150 && answered < replies.size(); ++waited) std::this_thread::sleep_for(100ms);
        if (answered < replies.size()) postgres.resume();
        callers.clear();
        for (std::size_t i = 0; i < replies.size(); ++i) {
            EXPECT_EQ(replies[i].status, 503) << i;
            EXPECT_TRUE(replies[i].body.contains("error")) << i;
            EXPECT_LT(waits[i], 9s) << "past the client's patience: " << i;
        }
    };
    callAll();
    callAll();

    postgres.resume();
    EXPECT_TRUE(eventually([&] {
        return anew(server, ann).call("PATCH", "/v1/me/profile", {{"gold", 3}}).status == 200;
    }));
    for (int attempt = 0; attempt < 8; ++attempt)
        EXPECT_EQ(anew(server, ann).must("GET", "/v1/me")["profile"]["gold"], 3);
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
