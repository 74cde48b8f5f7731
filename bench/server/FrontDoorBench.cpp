#include "FrontDoorBench.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <sys/resource.h>

#include "support/TestServer.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int PLAYERS = 100;
constexpr auto SHARED_ADDRESS = "127.0.9.1";
constexpr auto EACH_PLAYER_EVERY = 2s;  // a read or a write, as in a battle
constexpr int ROUNDS = 5;
constexpr int PINGS = 200;
constexpr auto HUNG_FOR = 12s;
constexpr auto READ_EVERY = 250ms;
constexpr auto GAME_PATIENCE = 10s;

struct Player {
    std::string token;
    ServerClient poll;  ///< held open for the whole run
};

double medianOf(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

/// A call on a connection of its own, as a player's first request reaches the proxy; 0 when it found no way in.
int call(int port, const char* from, const std::string& token, std::string_view method, const std::string& target,
         const Json& body = {}) {
    try {
        ServerClient client(port, from);
        client.token = token;
        return client.call(method, target, body).status;
    } catch (const std::exception&) {
        return 0;
    }
}

/// A bare ping through the proxy, on a new connection each: the floor of every request through it.
std::vector<double> pingTimes(int port) {
    std::vector<double> took;
    for (int ping = 0; ping < PINGS; ++ping) {
        const auto start = steady_clock::now();
        call(port, nullptr, "", "GET", "/v1/ping");
        took.push_back(Seconds(steady_clock::now() - start).count() * 1000);
    }
    return took;
}

/// Players behind one address, each holding a poll, and each reading or writing in turn every two seconds.
void measureSharedAddress(const TestServer& servers) {
    const int port = std::stoi(servers.getUrl().substr(servers.getUrl().rfind(':') + 1));
    std::vector<Player> players;
    ServerClient maker(servers.getServerPorts().front());
    for (int index = 0; index < PLAYERS; ++index) {
        const Json credentials = {{"open_udid", fmt::format("behind-one-address-{}", index)}};
        maker.token.clear();
        maker.must("POST", "/v1/accounts", {{"credentials", credentials}, {"profile", {{"playerName", "carried"}}}});
        maker.token = maker.must("POST", "/v1/login", credentials).at("token");
        const Json cursor = maker.must("POST", "/v1/push/register").at("cursor");
        Player& player = players.emplace_back(Player{maker.token, ServerClient(port, SHARED_ADDRESS)});
        player.poll.token = player.token;
        player.poll.send(player.poll.compose("POST", "/v1/push/poll", Json{{"cursor", cursor}}.dump()));
    }
    std::this_thread::sleep_for(500ms);  // for the proxy to pass the polls on

    int requests = 0;
    int refused = 0;
    std::vector<bool> everRefused(players.size());
    const auto pace = std::chrono::duration_cast<steady_clock::duration>(EACH_PLAYER_EVERY) / PLAYERS;
    auto next = steady_clock::now();
    for (int round = 0; round < ROUNDS; ++round) {
        for (std::size_t index = 0; index < players.size(); ++index) {
            std::this_thread::sleep_until(next += pace);
            const bool writes = (round + index) % 2 == 0;
            const int status =
                writes ? call(port, SHARED_ADDRESS, players[index].token, "PATCH", "/v1/me/profile", {{"gold", round}})
                       : call(port, SHARED_ADDRESS, players[index].token, "GET", "/v1/me");
            ++requests;
            if (status != 200) {
                ++refused;
                everRefused[index] = true;
            }
        }
    }
    const auto refusedPlayers = std::ranges::count(everRefused, true);
    fmt::print(
        "front door: {} players behind one address, each holding a poll and reading or writing every {} s: "
        "{} of {} requests refused ({:.1f} %, target 0 %), {} of the players refused any\n",
        PLAYERS, EACH_PLAYER_EVERY.count(), refused, requests, 100.0 * refused / requests, refusedPlayers);
}

/// Reads, one every quarter of a second on a connection of its own, while one server of three answers nothing.
void measureHungServer(TestServer& servers) {
    const int port = std::stoi(servers.getUrl().substr(servers.getUrl().rfind(':') + 1));
    const ServerClient player = servers.newPlayer("reader");
    const std::vector<double> pings = pingTimes(port);

    servers.signal(1, SIGSTOP);
    std::vector<double> took;
    int failed = 0;
    const auto end = steady_clock::now() + HUNG_FOR;
    while (steady_clock::now() < end) {
        const auto start = steady_clock::now();
        failed += call(port, nullptr, player.token, "GET", "/v1/me") != 200;
        took.push_back(Seconds(steady_clock::now() - start).count() * 1000);
        std::this_thread::sleep_until(start + READ_EVERY);
    }
    servers.signal(1, SIGCONT);

    fmt::print("front door: a bare ping through the proxy p50 {:.3f} ms, worst {:.3f} ms\n", medianOf(pings),
               std::ranges::max(pings));
    fmt::print(
        "front door: a read while one server of three is hung, {} reads over {} s: p50 {:.3f} ms, worst "
        "{:.0f} ms (target at most {} ms, the game's patience), {} failed (target 0)\n",
        took.size(), Seconds(HUNG_FOR).count(), medianOf(took), std::ranges::max(took),
        std::chrono::milliseconds(GAME_PATIENCE).count(), failed);
}

}  // namespace

void measureFrontDoor() {
    if (!std::getenv("BRACKMOOR_TEST_POSTGRES")) throw std::runtime_error("BRACKMOOR_TEST_POSTGRES is unset");
    if (!ReverseProxy::isAvailable()) throw std::runtime_error("nginx is not installed: packages.txt lists it");
    setenv("BRACKMOOR_TEST_STORAGE", "postgresql", 1);
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    descriptors.rlim_cur = descriptors.rlim_max;
    setrlimit(RLIMIT_NOFILE, &descriptors);
    constexpr int SERVERS = 3;
    // The players' accounts are made straight on a server, as if over many days from many addresses.
    const std::vector<std::string> options = {"--new-accounts", "1000000"};
    {
        const TestServer servers(options, TestServer::Log::Buffered, SERVERS);
        measureSharedAddress(servers);
    }
    TestServer servers(options, TestServer::Log::Buffered, SERVERS);
    measureHungServer(servers);
}

}  // namespace brackmoor
