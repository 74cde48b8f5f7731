#include <algorithm>
#include <array>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "DatabaseConnection.h"
#include "ServerTest.h"
#include "platform/core/Error.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

TEST(ServerFlood, HeldPollsLeaveDescriptorsForEveryoneElse) {
    constexpr int OPEN_FILES = 160;
    constexpr int POLLS_A_PLAYER = 4;  // the most that the server holds for one player
    constexpr int POLLS = OPEN_FILES;  // without a cap, these alone would take every descriptor
    constexpr int HELD = OPEN_FILES * 3 / 4;
    const TestServer server({"--open-files", std::to_string(OPEN_FILES), "--new-accounts", "1000"});
    ServerClient ann = server.newPlayer("ann");

    std::vector<ServerClient> polls;
    for (int player = 0; player < POLLS / POLLS_A_PLAYER; ++player) {
        ServerClient throwaway = server.newPlayer("throwaway" + std::to_string(player));
        const std::string cursor = Json{{"cursor", throwaway.must("POST", "/v1/push/register")["cursor"]}}.dump();
        for (int poll = 0; poll < POLLS_A_PLAYER; ++poll) {
            ServerClient& client = polls.emplace_back(server.connect());
            client.token = throwaway.token;
            client.send(client.compose("POST", "/v1/push/poll", cursor));
        }
    }

    const auto answersSoon = [&](const std::string& token, const char* target) {
        ServerClient client = server.connect();
        client.token = token;
        client.send(client.compose("GET", target, ""));
        return client.isAnswered(5s) && client.receive().status == 200;
    };
    EXPECT_TRUE(answersSoon("", "/v1/ping"));
    EXPECT_TRUE(answersSoon(ann.token, "/v1/me"));

    const auto deadline = std::chrono::steady_clock::now() + 10s;
    const auto countAnswered = [&] {
        return std::ranges::count_if(polls, [](auto& poll) { return poll.isAnswered(); });
    };
    while (countAnswered() < POLLS - HELD && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(countAnswered(), POLLS - HELD) << "the polls beyond the cap are answered at once, the rest held";
    for (ServerClient& poll : polls) {
        if (!poll.isAnswered()) continue;
        const auto refusal = poll.receive();
        EXPECT_EQ(refusal.status, 503);
        EXPECT_TRUE(refusal.body.contains("error"));
    }
    EXPECT_THAT(server.readLog(), HasSubstr(fmt::format("{} open files", OPEN_FILES)));
}

using ServerSearchFlood = ServerTest;

TEST_F(ServerSearchFlood, ReadsNeverWaitBehindSearchesAndTheQueueOfSearchesIsShort) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "searches that wait on the database are PostgreSQL's";
    constexpr int SEARCHES = 70;
    constexpr int SEARCHING = 3;          // the server's threads that search
    constexpr int HELD = SEARCHING + 64;  // those searching, and those that wait
    // Every search of the scores waits on the lock, until the database's own time for a statement runs out.
    DatabaseConnection holder(mServer.getDatabaseUrl());
    holder.run(R"(BEGIN; LOCK TABLE "levelsScore" IN ACCESS EXCLUSIVE MODE)");

    std::vector<ServerClient> searches;
    const auto search = [&] {
        ServerClient& client = searches.emplace_back(mServer.connect());
        client.token = mAnn.token;
        client.send(client.compose("POST", "/v1/data/levelsScore/search", R"({"sort": "{score:-1}"})"));
    };
    // The first few are let reach the database before the rest come, so that the queue is full by the count.
    DatabaseConnection watcher(mServer.getDatabaseUrl());
    const auto waitingOnTheLock = [&] {
        return std::stoi(
            watcher.run("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                        "AND wait_event_type = 'Lock'"));
    };
    while (std::ssize(searches) < SEARCHING) search();
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (waitingOnTheLock() < SEARCHING && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    while (std::ssize(searches) < SEARCHES) search();
    ServerClient reader = mServer.connect();
    reader.token = mAnn.token;
    reader.send(reader.compose("GET", "/v1/me", ""));
    EXPECT_TRUE(reader.isAnswered(2s)) << "a read waited behind the searches";
    EXPECT_EQ(reader.receive().status, 200);

    int refused = 0;
    for (ServerClient& search : searches) {
        if (!search.isAnswered()) continue;
        const auto reply = search.receive();
        EXPECT_EQ(reply.status, 503);
        EXPECT_TRUE(reply.body.contains("error"));
        ++refused;
    }
    EXPECT_EQ(refused, SEARCHES - HELD) << "answered at once beyond the queue";
    holder.run("COMMIT");
}

/// A connection to the server from another address of this machine.
int connectFrom(const char* address, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
    inet_pton(AF_INET, address, &from.sin_addr);
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own way
    if (bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        fail("Cannot connect from " + std::string(address));
    }
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    return socket;
}

/// What the server sent on the connection until it closed it, unless it was still open at `deadline`.
std::optional<std::string> receivedUntilClosed(int socket, std::chrono::steady_clock::time_point deadline) {
    std::string received;
    pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
    std::array<char, 512> buffer{};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0) return std::nullopt;
        const auto bytes = read(socket, buffer.data(), buffer.size());
        if (bytes <= 0) return received;
        received.append(buffer.data(), static_cast<std::size_t>(bytes));
    }
}

TEST(ServerFlood, IdleConnectionsFromOneAddressLeaveRoomForEveryoneElse) {
    constexpr int OPEN_FILES = 200;
    constexpr int CEILING = 64;
    const TestServer server(
        {"--open-files", std::to_string(OPEN_FILES), "--connections-per-address", std::to_string(CEILING)});
    const int port = std::stoi(server.getUrl().substr(server.getUrl().rfind(':') + 1));
    // Without a ceiling, these alone would take every descriptor for as long as the server waits for their requests.
    std::vector<int> flood;
    for (int i = 0; i < OPEN_FILES; ++i) flood.push_back(connectFrom("127.0.0.2", port));
    const auto flooded = std::chrono::steady_clock::now();

    const auto answersSoon = [&](const std::string& token, const char* method, const char* target, const char* body) {
        ServerClient client = server.connect();
        client.token = token;
        client.send(client.compose(method, target, body));
        return client.isAnswered(2s) && client.receive().status == 200;
    };
    EXPECT_TRUE(answersSoon("", "GET", "/v1/ping", ""));
    // Another address that is counted, as a player's.
    const int other = connectFrom("127.0.0.3", port);
    const std::string ping = "GET /v1/ping HTTP/1.1\r\nHost: brackmoor\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(write(other, ping.data(), ping.size()), static_cast<ssize_t>(ping.size()));
    EXPECT_THAT(receivedUntilClosed(other, std::chrono::steady_clock::now() + 2s).value_or(""),
                testing::StartsWith("HTTP/1.1 200"));
    close(other);
    const auto start = std::chrono::steady_clock::now();
    ServerClient ann = server.newPlayer("ann");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "signing up and logging in";
    EXPECT_TRUE(answersSoon(ann.token, "PATCH", "/v1/me/profile", R"({"gold": 5})"));
    EXPECT_TRUE(answersSoon(ann.token, "GET", "/v1/me", ""));

    // Those beyond the ceiling were told at once; the rest are cut as any connection that sends nothing.
    int refused = 0;
    const auto deadline = flooded + 8s;
    for (const int socket : flood) {
        const std::optional<std::string> received = receivedUntilClosed(socket, deadline);
        close(socket);
        ASSERT_TRUE(received) << "still open";
        if (received->empty()) continue;
        ++refused;
        EXPECT_THAT(*received, testing::StartsWith("HTTP/1.1 429"));
        EXPECT_THAT(*received, HasSubstr(R"({"error":"too many connections from this address"})"));
    }
    EXPECT_EQ(refused, OPEN_FILES - CEILING);

    // The machine's own address, where a proxy comes from with many players' requests, is not counted.
    std::vector<ServerClient> proxied;
    for (int i = 0; i < CEILING + 16; ++i) proxied.push_back(server.connect());
    for (ServerClient& client : proxied) EXPECT_EQ(client.call("GET", "/v1/ping").status, 200);
}

// Searches wait for their three threads, at most 64 of them. A player who fills the queue has their own extras refused,
// not another player's search, which takes its turn among theirs.
TEST(ServerFlood, AFullQueueOfSearchesRefusesTheFloodersExtrasNotAnotherPlayers) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "the searches are held up by a lock that SQLite's readers pass by";
    constexpr int SEARCHING = 3, WAITING = 64;
    const TestServer server({}, TestServer::Log::EachLine, 1);
    const ServerClient flooder = server.newPlayer("flooder");
    const ServerClient ann = server.newPlayer("ann");
    const auto search = [&](const ServerClient& player) {
        ServerClient client = server.connect();
        client.token = player.token;
        client.send(client.compose("POST", "/v1/accounts/search", R"({"query":{}})"));
        return client;
    };

    // Until the lock goes, each search that starts waits for it, and so do those queued behind.
    DatabaseConnection lock(server.getDatabaseUrl());
    lock.run("BEGIN");
    lock.run("LOCK TABLE accounts IN ACCESS EXCLUSIVE MODE");
    std::vector<ServerClient> flood;
    for (int index = 0; index < SEARCHING + WAITING; ++index) flood.push_back(search(flooder));
    std::optional<ServerClient::Reply> refused;
    for (int extra = 0; extra < WAITING && !refused; ++extra) {
        ServerClient client = search(flooder);
        if (client.isAnswered(500ms)) refused = client.receive();
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);

    ServerClient annsSearch = search(ann);
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    const auto displaced = [&] {
        return std::ranges::find_if(flood, [](const ServerClient& client) { return client.isAnswered(); });
    };
    while (displaced() == flood.end() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    ASSERT_NE(displaced(), flood.end()) << "none of the flooder's searches made room";
    EXPECT_EQ(displaced()->receive().status, 503);

    lock.run("COMMIT");
    EXPECT_EQ(annsSearch.receive().status, 200);
}

}  // namespace
}  // namespace brackmoor
