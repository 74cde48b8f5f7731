#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <stop_token>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestServer.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using std::chrono::steady_clock;

constexpr int SERVERS = 3;
/// How long the game waits for an answer before it gives up on a request.
constexpr auto GAME_PATIENCE = 10s;
// The game gives up on an answer after 10 s. A player should have theirs within a second; this machine is shared and
// may be busy, so the test holds them to less than the game's patience, and prints what they took.
constexpr auto ANSWERED_WITHIN = 5s;

/// A socket from `from`, one of this machine's loopback addresses, connected to the port, or -1. Blocks for a second at
/// most, so that a proxy that no longer takes connections cannot hold up a flood of them.
int connectFrom(const char* from, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int late = 1;
    setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
    const timeval patience{.tv_sec = 1};
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    sockaddr_in source{AF_INET, 0, {}};
    inet_pton(AF_INET, from, &source.sin_addr);
    const sockaddr_in target{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket API takes the address by its base
    if (bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        close(socket);
        return -1;
    }
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    return socket;
}

/// Requests sent from other processes, each request on a connection of its own that stays open until the flood ends:
/// more connections than one process may have open.
class Flood {
public:
    struct Request {
        std::string from;
        std::string bytes;
    };

    Flood(const std::vector<Request>& requests, int port) {
        constexpr std::size_t EACH = 6'000;
        int ready[2];
        int held[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(held, O_CLOEXEC) != 0) fail("Cannot make pipes");
        for (std::size_t first = 0; first < requests.size(); first += EACH) {
            if (const int child = fork(); child != 0) {
                mChildren.push_back(child);
                continue;
            }
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            alarm(120);  // however the test goes
            close(held[1]);
            int sent = 0;
            for (std::size_t index = first; index < std::min(first + EACH, requests.size()); ++index) {
                const int socket = connectFrom(requests[index].from.c_str(), port);
                if (socket < 0) continue;
                const std::string& bytes = requests[index].bytes;
                if (::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
                    ++sent;
                }
            }
            if (write(ready[1], &sent, sizeof sent) != sizeof sent) _exit(EXIT_FAILURE);
            char end = 0;
            while (read(held[0], &end, 1) > 0) {
            }
            _exit(EXIT_SUCCESS);
        }
        close(ready[1]);
        close(held[0]);
        mHeld = held[1];
        for (std::size_t child = 0; child < mChildren.size(); ++child) {
            int sent = 0;
            if (read(ready[0], &sent, sizeof sent) == sizeof sent) mSent += sent;
        }
        close(ready[0]);
    }

    ~Flood() {
        close(mHeld);
        for (const int child : mChildren) waitpid(child, nullptr, 0);
    }

    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    int countSent() const { return mSent; }

private:
    std::vector<int> mChildren;
    int mHeld = -1;
    int mSent = 0;
};

/// Three servers on one PostgreSQL database behind the proxy with the operator's own configuration, and two players,
/// Ann and Bob, each from an address of their own.
class FrontDoor : public testing::Test {
protected:
    void SetUp() override {
        if (!TestServer::onPostgres()) GTEST_SKIP() << "several servers share only a PostgreSQL database";
        if (!ReverseProxy::isAvailable()) GTEST_SKIP() << "nginx is not installed, so the proxy's tests skip";
        // The servers and the proxy start from this process, and take all that it may have.
        rlimit descriptors{};
        getrlimit(RLIMIT_NOFILE, &descriptors);
        descriptors.rlim_cur = descriptors.rlim_max;
        setrlimit(RLIMIT_NOFILE, &descriptors);
        // The throwaway accounts are made straight on the servers, as if over many days from many addresses.
        mServer = std::make_unique<TestServer>(std::vector<std::string>{"--new-accounts", "1000000"},
                                               TestServer::Log::EachLine, SERVERS);
        mAnn = newPlayer("ann", ANN);
        mBob = newPlayer("bob", BOB);
    }

    static constexpr auto ANN = "127.0.0.2";
    static constexpr auto BOB = "127.0.0.3";

    struct Player {
        std::string id;
        std::string token;
        const char* from = nullptr;
    };

    int portOfProxy() const {
        const std::string url = mServer->getUrl();
        return std::stoi(url.substr(url.rfind(':') + 1));
    }

    /// A call on a connection of its own, as a player's first request reaches the proxy.
    ServerClient::Reply call(const Player& player, std::string_view method, const std::string& target,
                             const Json& body = {}) const {
        try {
            ServerClient client(portOfProxy(), player.from);
            client.token = player.token;
            return client.call(method, target, body);
        } catch (const std::exception&) {
            return {};
        }
    }

    Player newPlayer(const std::string& name, const char* from) const {
        Player player{.from = from};
        const Json credentials = {{"open_udid", "device-" + name}};
        const ServerClient::Reply created =
            call(player, "POST", "/v1/accounts", {{"credentials", credentials}, {"profile", {{"playerName", name}}}});
        if (created.status != 200) fail(fmt::format("{} has no account: {}", name, created.status));
        player.id = created.body.at("_id");
        player.token = call(player, "POST", "/v1/login", credentials).body.at("token");
        return player;
    }

    Json newMatch(const Player& creator) const {
        return {{"status", "ready"},
                {"matchType", "RANKED"},
                {"u1", {{"uid", creator.id}, {"elo", "1100"}}},
                {"eloOffset", 10},
                {"currentTimeMS", mServer->getTime()}};
    }

    static Json invitation(const Player& creator, const Player& invited) {
        return {{"u1", {{"uid", creator.id}, {"elo", "1100"}}},
                {"u2", {{"uid", invited.id}, {"elo", "1100"}}},
                {"status", "usersAccepting"},
                {"a", "invite"},
                {"ua", invited.id}};
    }

    /// Ann pings, logs in, writes her profile and has her poll answered by Bob's invitation, each on a new
    /// connection; every answer must come within the bound, and what each took is printed.
    void expectAnnServed(const std::string& during) {
        std::vector<std::string> took;
        const auto timed = [&](const std::string& what, const std::function<int()>& request) {
            const auto start = steady_clock::now();
            const int status = request();
            const std::chrono::duration<double, std::milli> elapsed = steady_clock::now() - start;
            took.push_back(fmt::format("{} {:.1f} ms", what, elapsed.count()));
            EXPECT_EQ(status, 200) << what << " during " << during;
            EXPECT_LT(elapsed, ANSWERED_WITHIN) << what << " during " << during;
        };
        timed("ping", [&] { return call(mAnn, "GET", "/v1/ping").status; });
        timed("login", [&] { return call(mAnn, "POST", "/v1/login", {{"open_udid", "device-ann"}}).status; });
        timed("profile write", [&] {
            return call(mAnn, "PATCH", "/v1/me/profile", {{"currentLevelSku", "level_02"}}).status;
        });

        const ServerClient::Reply match = call(mAnn, "POST", "/v1/data/matches", newMatch(mAnn));
        ASSERT_EQ(match.status, 200) << during;
        const ServerClient::Reply registered = call(mAnn, "POST", "/v1/push/register");
        ASSERT_EQ(registered.status, 200) << during;
        std::optional<ServerClient> poll;
        try {
            poll.emplace(portOfProxy(), mAnn.from);
        } catch (const std::exception&) {
            ADD_FAILURE() << "Ann's poll found no way in during " << during;
            return;
        }
        poll->token = mAnn.token;
        poll->send(poll->compose("POST", "/v1/push/poll", Json{{"cursor", registered.body.at("cursor")}}.dump()));
        std::this_thread::sleep_for(100ms);  // held before Bob writes, wherever it went
        const std::string path = "/v1/data/matches/" + match.body.at("_id").get<std::string>();
        timed("own poll, from Bob's invitation", [&] {
            EXPECT_EQ(call(mBob, "PUT", path, invitation(mAnn, mBob)).status, 200) << during;
            const ServerClient::Reply answer = poll->receive();
            EXPECT_THAT(answer.body.dump(), testing::HasSubstr("newMatch")) << during;
            return answer.status;
        });
        std::cout << "Ann during " << during << ": " << fmt::format("{}", fmt::join(took, ", ")) << '\n';
    }

    std::unique_ptr<TestServer> mServer;
    Player mAnn;
    Player mBob;
};

// Polls held 25 s each from thousands of throwaway accounts, spread over many addresses so that no per-address limit
// turns them away: the proxy has room for all that the servers may hold, and still takes other players in.
TEST_F(FrontDoor, AFloodOfHeldPollsLeavesRoomForEveryoneElse) {
    constexpr int ACCOUNTS = 5'100;
    constexpr int POLLS_EACH = 4;  // the most that a server holds for one player
    constexpr int ADDRESSES = 255;
    constexpr int MAKERS = 8;
    std::vector<Flood::Request> polls(static_cast<std::size_t>(ACCOUNTS * POLLS_EACH));
    std::vector<std::jthread> makers;
    for (int maker = 0; maker < MAKERS; ++maker) {
        makers.emplace_back([&, maker] {
            ServerClient client(mServer->getServerPorts()[static_cast<std::size_t>(maker % SERVERS)]);
            for (int account = maker; account < ACCOUNTS; account += MAKERS) {
                const Json credentials = {{"open_udid", fmt::format("throwaway-{}", account)}};
                client.token.clear();
                client.must("POST", "/v1/accounts",
                            {{"credentials", credentials}, {"profile", {{"playerName", "throwaway"}}}});
                client.token = client.must("POST", "/v1/login", credentials).at("token");
                const Json cursor = client.must("POST", "/v1/push/register").at("cursor");
                const std::string from = fmt::format("127.0.1.{}", 1 + account % ADDRESSES);
                const std::string bytes = client.compose("POST", "/v1/push/poll", Json{{"cursor", cursor}}.dump());
                for (int poll = 0; poll < POLLS_EACH; ++poll) {
                    polls[static_cast<std::size_t>(account * POLLS_EACH + poll)] = {from, bytes};
                }
            }
        });
    }
    makers.clear();

    const Flood flood(polls, portOfProxy());
    std::cout << flood.countSent() << " of " << polls.size() << " polls sent, their connections kept open\n";
    EXPECT_GT(flood.countSent(), ACCOUNTS * POLLS_EACH * 99 / 100);
    std::this_thread::sleep_for(1s);  // for the proxy to pass them on
    expectAnnServed("the poll flood");
    const std::string log = mServer->readProxyLog();
    EXPECT_EQ(log.find("worker_connections are not enough"), std::string::npos);
}

// One address gets its share of held polls and of the costly routes, and another player is not held to it.
TEST_F(FrontDoor, OneAddressIsHeldToItsShare) {
    constexpr int ACCOUNTS = 275;
    constexpr int POLLS = ACCOUNTS * 4;
    constexpr int POLLS_EACH = 1000;  // what the proxy lets one address hold
    constexpr auto HELD = "127.0.5.1";
    std::vector<Flood::Request> polls;
    ServerClient maker(mServer->getServerPorts().front());
    for (int account = 0; account < ACCOUNTS; ++account) {
        const Json credentials = {{"open_udid", fmt::format("greedy-{}", account)}};
        maker.token.clear();
        maker.must("POST", "/v1/accounts", {{"credentials", credentials}, {"profile", {{"playerName", "greedy"}}}});
        maker.token = maker.must("POST", "/v1/login", credentials).at("token");
        const Json cursor = maker.must("POST", "/v1/push/register").at("cursor");
        polls.insert(polls.end(), 4, {HELD, maker.compose("POST", "/v1/push/poll", Json{{"cursor", cursor}}.dump())});
    }
    std::vector<pollfd> held;
    for (const Flood::Request& poll : polls) {
        const int socket = connectFrom(HELD, portOfProxy());
        ASSERT_GE(socket, 0);
        ::send(socket, poll.bytes.data(), poll.bytes.size(), MSG_NOSIGNAL);
        held.push_back({.fd = socket, .events = POLLIN, .revents = 0});
    }
    std::this_thread::sleep_for(1s);  // the polls are held 25 s; a refusal comes at once
    ::poll(held.data(), held.size(), 0);
    int refused = 0;
    for (const pollfd& connection : held) {
        std::string answer(512, '\0');
        if (connection.revents != 0) {
            answer.resize(
                static_cast<std::size_t>(std::max<ssize_t>(0, recv(connection.fd, answer.data(), answer.size(), 0))));
            EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 429"));
            EXPECT_THAT(answer,
                        testing::HasSubstr(R"({"error": "too many players wait for notices from this address)"));
            ++refused;
        }
        close(connection.fd);
    }
    EXPECT_EQ(refused, POLLS - POLLS_EACH);

    // Every spelling that a server would route as the path counts against the path's limit: with a slash at the end,
    // doubled, or a letter escaped.
    struct Route {
        const char* what;
        std::string target;
        int burst;  // what may come at once before the rate holds it back
    };
    const ServerClient::Reply registered =
        call(mAnn, "POST", "/social/register", {{"name", "Greedy"}, {"password", TestServer::PASSWORD}});
    ASSERT_EQ(registered.status, 200);
    int row = 0;
    for (const auto& [what, target, burst] :
         {Route{"sign-ups", "/v1/accounts", 60}, Route{"sign-ups", "/v1/accounts/", 60},
          Route{"sign-ups", "/v1//accounts", 60}, Route{"sign-ups", "/v1/%61ccounts", 60},
          Route{"social sign-ups", "/social/register/", 60}, Route{"social logins", "/social/login", 40},
          Route{"social logins", "/social/login/", 40}, Route{"searches", "/v1/data/levelsScore/search", 100},
          Route{"searches", "/v1/data/levelsScore/search/", 100}, Route{"searches", "/v1/accounts/search/", 100},
          Route{"searches", "/v1/data/levelsScore/%73earch", 100}}) {
        // An address of its own for each row, so that the rows share no limit.
        const std::string from = fmt::format("127.0.5.{}", 10 + row++);
        const Player greedy{.token = mAnn.token, .from = from.c_str()};
        const auto bodyOf = [&, target = target](int call) {
            if (target.find("search") != std::string::npos) return Json{{"query", Json::object()}};
            if (target.starts_with("/social/login"))
                return Json{{"name", "Greedy"}, {"password", TestServer::PASSWORD}};
            if (target.starts_with("/social")) return Json{{"name", fmt::format("greedy{}", call)}, {"password", "pw"}};
            return Json{{"credentials", {{"open_udid", fmt::format("signup-{}-{}", row, call)}}},
                        {"profile", {{"playerName", "greedy"}}}};
        };
        // Several at a time, as many as one player may have under way: one after another, a busy machine's slow answers
        // would let the limit fill up again meanwhile.
        std::atomic<int> next = 0;
        std::atomic<int> passed = 0;
        std::atomic<int> tooMany = 0;
        std::vector<std::thread> callers;
        for (int caller = 0; caller < 12; ++caller) {
            callers.emplace_back([&] {
                for (int call = next++; call < burst * 3 / 2; call = next++) {
                    const ServerClient::Reply reply = this->call(greedy, "POST", target, bodyOf(call));
                    // The servers have limits of their own, and say so in words of their own.
                    const bool refusedByTheProxy =
                        reply.status == 429 && reply.body.dump().find("wait a while") != std::string::npos;
                    tooMany += refusedByTheProxy;
                    passed += !refusedByTheProxy && reply.status != 0;
                }
            });
        }
        for (auto& each : callers) each.join();
        EXPECT_GE(passed, burst) << what << " at " << target;
        EXPECT_GT(tooMany, 0) << what << " at " << target;
        EXPECT_EQ(passed + tooMany, burst * 3 / 2) << what << " at " << target;
    }
    for (const std::string target : {"/v1/accounts", "/v1/data/levelsScore/search"}) {
        EXPECT_EQ(call(mAnn, "POST", target,
                       target == "/v1/accounts"
                           ? Json{{"credentials", {{"open_udid", "ann-again"}}}, {"profile", {{"playerName", "ann"}}}}
                           : Json{{"query", Json::object()}})
                      .status,
                  200)
            << target << " from another address";
    }
}

// Many players behind one address, as a carrier puts phones behind one, each holding a poll and asking now and then:
// each is served, and a player who asks too often, or holds too many requests at once, is refused their own extras,
// not the others.
TEST_F(FrontDoor, PlayersBehindOneAddressAreEachServed) {
    constexpr int PLAYERS = 150;
    constexpr auto SHARED = "127.0.6.1";
    constexpr int GREEDY_CALLS = 1000;
    constexpr int HELD_AT_ONCE = 24;
    constexpr int HELD_EACH = 16;  // what the proxy lets one player hold, beside their polls
    std::vector<Player> players;
    std::vector<pollfd> held;
    ServerClient maker(mServer->getServerPorts().front());
    for (int index = 0; index < PLAYERS; ++index) {
        const Json credentials = {{"open_udid", fmt::format("carried-{}", index)}};
        maker.token.clear();
        const Json account = maker.must("POST", "/v1/accounts",
                                        {{"credentials", credentials}, {"profile", {{"playerName", "carried"}}}});
        maker.token = maker.must("POST", "/v1/login", credentials).at("token");
        players.push_back({.id = account.at("_id"), .token = maker.token, .from = SHARED});
        const Json cursor = maker.must("POST", "/v1/push/register").at("cursor");
        const std::string poll = maker.compose("POST", "/v1/push/poll", Json{{"cursor", cursor}}.dump());
        const int socket = connectFrom(SHARED, portOfProxy());
        ASSERT_GE(socket, 0);
        ::send(socket, poll.data(), poll.size(), MSG_NOSIGNAL);
        held.push_back({.fd = socket, .events = POLLIN, .revents = 0});
    }
    std::this_thread::sleep_for(1s);  // for the proxy to pass them on

    std::map<int, int> statuses;
    for (const Player& player : players) ++statuses[call(player, "GET", "/v1/me").status];
    EXPECT_EQ(statuses, (std::map<int, int>{{200, PLAYERS}})) << "each player's own read, their polls held";
    ::poll(held.data(), held.size(), 0);
    EXPECT_EQ(std::ranges::count_if(held, [](const pollfd& poll) { return poll.revents != 0; }), 0)
        << "polls answered or refused before their time";
    for (const pollfd& connection : held) close(connection.fd);

    std::map<int, int> greedy;
    for (int index = 0; index < GREEDY_CALLS; ++index) ++greedy[call(players.front(), "GET", "/v1/me").status];
    EXPECT_GT(greedy[429], 0) << "one player asking far too often";
    EXPECT_EQ(call(players.back(), "GET", "/v1/me").status, 200) << "another player behind the same address";

    // Writes whose bodies never come, each held by the proxy for its 10 s, are requests under way all the while.
    ServerClient writer(portOfProxy());
    writer.token = players[1].token;
    std::string header = writer.compose("PATCH", "/v1/me/profile", std::string(100, ' '));
    header.resize(header.find("\r\n\r\n") + 4);
    std::vector<pollfd> unfinished;
    for (int index = 0; index < HELD_AT_ONCE; ++index) {
        const int socket = connectFrom(SHARED, portOfProxy());
        ASSERT_GE(socket, 0);
        ::send(socket, header.data(), header.size(), MSG_NOSIGNAL);
        unfinished.push_back({.fd = socket, .events = POLLIN, .revents = 0});
    }
    std::this_thread::sleep_for(500ms);  // a refusal comes at once
    ::poll(unfinished.data(), unfinished.size(), 0);
    EXPECT_EQ(std::ranges::count_if(unfinished, [](const pollfd& poll) { return poll.revents != 0; }),
              HELD_AT_ONCE - HELD_EACH)
        << "one player's requests at once";
    EXPECT_EQ(call(players.back(), "GET", "/v1/me").status, 200) << "another player behind the same address";
    for (const pollfd& connection : unfinished) close(connection.fd);
}

// Connections that send their request's header a byte at a time, and never finish it.
TEST_F(FrontDoor, SlowConnectionsAreCutAndLeaveOtherPlayersServed) {
    constexpr int CONNECTIONS = 12'000;
    constexpr auto OPENING_WITHIN = 20s;
    // The proxy gives a header 5 s; a busy machine may take a while over 12,000 of them.
    constexpr auto CUT_WITHIN = 15s;
    std::vector<pollfd> slow;
    slow.reserve(CONNECTIONS);
    const auto opening = steady_clock::now();
    for (int index = 0; index < CONNECTIONS && steady_clock::now() - opening < OPENING_WITHIN; ++index) {
        const int socket = connectFrom(fmt::format("127.0.2.{}", 1 + index % 4).c_str(), portOfProxy());
        if (socket < 0) continue;
        constexpr std::string_view START = "GET /v1/ping HTTP/1.1\r\nHost: cards\r\nX-Slow: ";
        ::send(socket, START.data(), START.size(), MSG_NOSIGNAL);
        slow.push_back({.fd = socket, .events = POLLIN, .revents = 0});
    }
    ASSERT_GT(slow.size(), CONNECTIONS * 99u / 100) << "opened in time";

    expectAnnServed("12,000 slow connections");

    // One more byte a second on each connection that is still open, until the proxy has cut them all.
    std::size_t open = slow.size();
    while (open > 0 && steady_clock::now() - opening < OPENING_WITHIN + CUT_WITHIN) {
        ::poll(slow.data(), slow.size(), 1000);
        open = 0;
        for (pollfd& connection : slow) {
            if (connection.fd < 0) continue;
            if (connection.revents != 0) {
                close(connection.fd);
                connection.fd = -1;
                continue;
            }
            ::send(connection.fd, "x", 1, MSG_NOSIGNAL);
            ++open;
        }
    }
    const std::chrono::duration<double> elapsed = steady_clock::now() - opening;
    std::cout << slow.size() - open << " of " << slow.size() << " slow connections cut within " << elapsed.count()
              << " s of the first\n";
    EXPECT_EQ(open, 0u);
    for (const pollfd& connection : slow) {
        if (connection.fd >= 0) close(connection.fd);
    }
}

// A write sent to a server that is gone, which took none of it, goes to another. The proxy tries a failed server again
// each second, so over three seconds it tries the dead one with a write at least twice.
TEST_F(FrontDoor, AWriteThatNoServerReceivedGoesToAnother) {
    constexpr int WRITES = 60;
    constexpr auto PACE = 50ms;
    std::vector<std::string> paths;
    for (int write = 0; write < WRITES; ++write) {
        const ServerClient::Reply match = call(mAnn, "POST", "/v1/data/matches", newMatch(mAnn));
        ASSERT_EQ(match.status, 200);
        paths.push_back("/v1/data/matches/" + match.body.at("_id").get<std::string>());
    }
    mServer->kill(1);
    std::vector<int> statuses;
    for (const std::string& path : paths) {
        std::this_thread::sleep_for(PACE);
        statuses.push_back(call(mBob, "PUT", path, invitation(mAnn, mBob)).status);
    }
    EXPECT_THAT(statuses, testing::Each(200));
    const std::string log = mServer->readProxyLog();
    int refused = 0;
    constexpr std::string_view REFUSED = "connect() failed (111: Connection refused)";
    for (auto at = log.find(REFUSED); at != std::string::npos; at = log.find(REFUSED, at + 1)) {
        ++refused;
    }
    EXPECT_GE(refused, 2) << "the proxy should have tried the dead server again";
}

// Players write while servers are killed and started again one after another. A write that reached a server may be
// lost with it, and answered 502, but is never carried out twice: here an invitation to a match, which the server
// refuses with 409 once the match has one. And while two servers are up, nobody is told that none is.
TEST_F(FrontDoor, AKilledServerLosesNoWriteToAResendAndIsTakenBackWhenItReturns) {
    constexpr int KILLS = 30;
    // Three kills in under four seconds: the proxy passes over a server for a second after it last failed, so it has
    // taken each back well before the next but one.
    constexpr auto BETWEEN_KILLS = 1200ms;
    constexpr int WRITERS = 6;
    constexpr int ADDRESSES_EACH = 8;  // so that no writer comes near the per-address rate
    constexpr auto PACE = 12ms;        // one request a round for each player: well within what the proxy lets one ask
    constexpr int ROUNDS_AT_MOST = 50'000;

    std::atomic<bool> killing = true;
    std::atomic<int> invitations = 0;
    std::atomic<int> resent = 0;
    std::atomic<int> lost = 0;
    std::vector<std::string> others;
    std::mutex othersMutex;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < WRITERS; ++writer) {
        const std::string name = fmt::format("writer{}", writer);
        Player creator = newPlayer(name + "a", ANN);
        Player guest = newPlayer(name + "b", BOB);
        writers.emplace_back([&, writer, creator, guest]() mutable {
            std::vector<std::string> addresses;
            for (int index = 0; index < ADDRESSES_EACH; ++index) {
                addresses.push_back(fmt::format("127.0.3.{}", 1 + writer * ADDRESSES_EACH + index));
            }
            for (int round = 0; killing && round < ROUNDS_AT_MOST; ++round) {
                std::this_thread::sleep_for(PACE);
                creator.from = addresses[static_cast<std::size_t>(round % ADDRESSES_EACH)].c_str();
                guest.from = addresses[static_cast<std::size_t>((round + 1) % ADDRESSES_EACH)].c_str();
                const ServerClient::Reply match = call(creator, "POST", "/v1/data/matches", newMatch(creator));
                if (match.status != 200) continue;
                const std::string path = "/v1/data/matches/" + match.body.at("_id").get<std::string>();
                const ServerClient::Reply invited = call(guest, "PUT", path, invitation(creator, guest));
                ++invitations;
                if (invited.status == 409) {
                    if (resent++ == 0) std::cout << "409: " << invited.body.dump() << '\n';
                } else if (invited.status == 502 || invited.status == 0) {
                    ++lost;
                } else if (invited.status != 200) {
                    const std::scoped_lock lock(othersMutex);
                    others.push_back(fmt::format("{} {}", invited.status, invited.body.dump()));
                }
            }
        });
    }

    for (int kill = 0; kill < KILLS; ++kill) {
        std::this_thread::sleep_for(BETWEEN_KILLS);
        const auto server = static_cast<std::size_t>(kill % SERVERS);
        mServer->kill(server);
        mServer->restart(server);
    }
    std::this_thread::sleep_for(BETWEEN_KILLS);
    killing = false;
    writers.clear();

    std::cout << invitations << " invitations through " << KILLS << " kills: " << lost << " lost with their server, "
              << resent << " sent twice\n";
    EXPECT_GT(invitations, KILLS * 10);
    EXPECT_EQ(resent, 0);
    EXPECT_THAT(others, testing::IsEmpty());
    const std::string log = mServer->readProxyLog();
    EXPECT_EQ(log.find("no live upstreams"), std::string::npos)
        << log.substr(log.rfind('\n', log.find("no live upstreams")) + 1, 300);
}

/// What the proxy spent on one request, from its access log: the time of the servers that it gave up on, and that of
/// the server whose answer it passed on.
struct Tries {
    std::chrono::duration<double> givenUp{};
    std::chrono::duration<double> answering{};
};

/// The proxy's account of the request that it finishes next after `linesBefore` lines of its log. It writes the line
/// just after the answer, so it may come a moment after the client has that.
Tries awaitTries(const TestServer& server, std::size_t linesBefore) {
    const auto deadline = steady_clock::now() + 2s;
    std::string log = server.readProxyAccessLog();
    while (static_cast<std::size_t>(std::ranges::count(log, '\n')) <= linesBefore && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        log = server.readProxyAccessLog();
    }
    std::istringstream lines(log);
    std::string line;
    for (std::size_t index = 0; index <= linesBefore && std::getline(lines, line); ++index) {
    }
    // The statuses and times of the tries, each list in quotes, their items parted by commas, or by colons where the
    // request went to another location of the proxy.
    static const std::regex TRIES(R"re("([^"]*)" "([^"]*)"$)re");
    std::smatch found;
    if (!std::regex_search(line, found, TRIES)) {
        ADD_FAILURE() << "the proxy's log has no tries for the request: " << line;
        return {};
    }
    static const std::regex ITEM("[^ ,:]+");
    const std::string statuses = found[1].str();
    const std::string times = found[2].str();
    Tries tries;
    auto time = std::sregex_iterator(times.begin(), times.end(), ITEM);
    for (auto status = std::sregex_iterator(statuses.begin(), statuses.end(), ITEM);
         status != std::sregex_iterator() && time != std::sregex_iterator(); ++status, ++time) {
        const std::string seconds = time->str();
        const std::chrono::duration<double> took(seconds == "-" ? 0.0 : std::stod(seconds));
        const bool gaveUp = status->str() == "502" || status->str() == "504";
        (gaveUp ? tries.givenUp : tries.answering) += took;
    }
    return tries;
}

// One server hangs, as a paused machine or a deadlocked process would, and answers nothing for longer than the game
// waits. Reads that it took go to another server, and every other request is answered or refused within the game's
// patience, given a server that answers promptly: on a busy machine a sanitized server may itself take seconds over a
// read, which no proxy can help, so the time of the server whose answer the proxy passed on counts as a prompt
// answer's.
TEST_F(FrontDoor, AHungServerHoldsNoRequestPastTheGamesPatience) {
    constexpr int ROUNDS = 6;
    constexpr auto A_PROMPT_ANSWER = 1s;  // as a player should have theirs
    // The proxy passes over a server that failed for a second: each round comes after it, so it tries the hung one
    // again.
    constexpr auto BETWEEN_ROUNDS = 1100ms;
    mServer->signal(1, SIGSTOP);
    std::vector<std::string> took;
    struct Timed {
        const char* what;
        std::function<ServerClient::Reply()> request;
        bool isRead;
    };
    std::vector<Timed> requests = {
        {"read", [&] { return call(mAnn, "GET", "/v1/me"); }, true},
        {"search",
         [&] {
             return call(mAnn, "POST", "/v1/accounts/search", {{"query", Json::object()}});
         },
         true},
        {"write",
         [&] {
             return call(mAnn, "PATCH", "/v1/me/profile", {{"gold", 1}});
         },
         false},
    };
    for (int round = 0; round < ROUNDS; ++round) {
        std::this_thread::sleep_for(BETWEEN_ROUNDS);
        // Each kind in turn is the first after the pause, which the proxy most likely sends to the hung server.
        std::ranges::rotate(requests, requests.begin() + 1);
        for (const auto& [what, request, isRead] : requests) {
            const auto logged = static_cast<std::size_t>(std::ranges::count(mServer->readProxyAccessLog(), '\n'));
            const auto start = steady_clock::now();
            const int status = request().status;
            const std::chrono::duration<double> elapsed = steady_clock::now() - start;
            const Tries tries = awaitTries(*mServer, logged);
            took.push_back(fmt::format("{} {} {:.2f} s ({:.2f} s given up, {:.2f} s answering)", what, status,
                                       elapsed.count(), tries.givenUp.count(), tries.answering.count()));
            EXPECT_LT(elapsed - tries.answering + A_PROMPT_ANSWER, GAME_PATIENCE) << what;
            EXPECT_THAT(status, isRead ? testing::Matcher<int>(200) : testing::AnyOf(200, 502, 504)) << what;
        }
    }
    mServer->signal(1, SIGCONT);
    std::cout << fmt::format("{}", fmt::join(took, ", ")) << '\n';
    const std::string log = mServer->readProxyLog();
    int timedOut = 0;
    for (auto at = log.find("upstream timed out"); at != std::string::npos;
         at = log.find("upstream timed out", at + 1)) {
        ++timedOut;
    }
    EXPECT_GE(timedOut, 2) << "the proxy should have tried the hung server again";
}

// A server told to stop, as `systemctl restart` does, takes no new request, answers those it holds, its players' polls
// at once, and only then ends: the proxy sends the rest to the others, and no write is lost or sent twice.
TEST_F(FrontDoor, AServerThatIsStoppedFinishesWhatItHolds) {
    constexpr int ROUNDS = 6;
    constexpr auto BETWEEN_STOPS = 1200ms;
    // Held polls would keep it 25 s; the connections that the proxy keeps idle have 3 s at most. What it takes to end
    // once all is answered, closing its database connections and, sanitized, looking for leaks, is the machine's: on
    // a busy one that alone has taken 3 s.
    constexpr auto DONE_WITHIN = 5s;
    constexpr auto HELD_POLL = 25s;
    constexpr int WRITERS = 6;
    constexpr auto PACE = 15ms;  // well within what the proxy lets one player ask

    std::atomic<bool> writing = true;
    std::atomic<int> writes = 0;
    std::vector<std::string> failures;
    std::mutex failuresMutex;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < WRITERS; ++writer) {
        Player player = newPlayer(fmt::format("reviser{}", writer), ANN);
        // A failure that leaves the test early stops them too, as their threads are joined.
        writers.emplace_back([&, writer, player](const std::stop_token& stop) mutable {
            const std::string from = fmt::format("127.0.8.{}", 1 + writer);
            player.from = from.c_str();
            int revision = 0;
            for (int round = 0; writing && !stop.stop_requested(); ++round) {
                std::this_thread::sleep_for(PACE);
                const ServerClient::Reply written =
                    call(player, "PUT", fmt::format("/v1/me/profile?revision={}", revision),
                         {{"playerName", "reviser"}, {"gold", round}});
                ++writes;
                if (written.status == 200) {
                    revision = written.body.at("revision");
                    continue;
                }
                const std::scoped_lock lock(failuresMutex);
                failures.push_back(fmt::format("{} {}", written.status, written.body.dump()));
                if (written.status == 409) revision = written.body.at("account").at("revision");
            }
        });
    }

    std::vector<std::string> stops;
    for (int round = 0; round < ROUNDS; ++round) {
        std::this_thread::sleep_for(BETWEEN_STOPS);
        const auto server = static_cast<std::size_t>(round % SERVERS);
        ServerClient waiting(mServer->getServerPorts()[server]);
        waiting.token = mAnn.token;
        const Json cursor = waiting.must("POST", "/v1/push/register").at("cursor");
        waiting.send(waiting.compose("POST", "/v1/push/poll", Json{{"cursor", cursor}}.dump()));
        std::this_thread::sleep_for(100ms);  // held
        const auto start = steady_clock::now();
        mServer->signal(server, SIGTERM);
        EXPECT_EQ(waiting.receive().status, 200) << "the poll that it held";
        while (mServer->isAnswering(server) && steady_clock::now() - start < HELD_POLL) {
            std::this_thread::sleep_for(5ms);
        }
        const std::chrono::duration<double> answered = steady_clock::now() - start;
        mServer->awaitEnd(server);
        const std::chrono::duration<double> ended = steady_clock::now() - start;
        stops.push_back(fmt::format("{:.2f} s ({:.2f} s answering)", ended.count(), answered.count()));
        EXPECT_LT(answered, DONE_WITHIN);
        EXPECT_LT(ended, HELD_POLL);
        mServer->restart(server);
    }
    std::this_thread::sleep_for(BETWEEN_STOPS);
    writing = false;
    writers.clear();

    std::cout << writes << " revisioned writes through " << ROUNDS << " stops, which took "
              << fmt::format("{}", fmt::join(stops, ", ")) << '\n';
    EXPECT_GT(writes, ROUNDS * 50);
    EXPECT_THAT(failures, testing::IsEmpty());
}

}  // namespace
}  // namespace brackmoor
