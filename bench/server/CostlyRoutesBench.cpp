#include "CostlyRoutesBench.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "server/service/Sessions.h"
#include "server/storage/OpenStorage.h"
#include "server/storage/Query.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using std::chrono::steady_clock;

constexpr auto DURATION = 2s;
// A row takes at least so many of the measured requests, however long each takes.
constexpr int FEWEST_CALLS = 8;
constexpr int LOGIN_LOOPERS = 90;  // connections from one address
constexpr int FLOODING_ADDRESSES = 5;
constexpr int ACCOUNTS = 105'000;
constexpr int SEARCH_FLOODERS = 32;  // connections of one player
constexpr int LEVEL_SCORES = 40;     // the searching player's own
constexpr auto REFUSED_PAUSE = 1s;

/// The loopback address of the nth flooding machine; the measured player has one of their own.
std::string floodingAddress(int index) {
    return fmt::format("127.0.0.{}", 10 + index);
}
constexpr auto HONEST_ADDRESS = "127.0.0.2";

/// Makes `call` again and again, one after another, for a while, and prints its row as the server's bench does.
void measure(const std::string& name, const std::function<void()>& call) {
    std::vector<double> times;
    const auto end = steady_clock::now() + DURATION;
    while (steady_clock::now() < end || times.size() < FEWEST_CALLS) {
        const auto start = steady_clock::now();
        call();
        times.push_back(std::chrono::duration<double, std::milli>(steady_clock::now() - start).count());
    }
    const double totalMs = std::accumulate(times.begin(), times.end(), 0.0);
    std::ranges::sort(times);
    fmt::print("{:<32} {:>7.0f}/s   median {:>6.3f} ms   p99 {:>5.2f} ms\n", name, 1000 * times.size() / totalMs,
               times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]);
}

/// Clients that each make `call` over and over on a connection of their own until they are destroyed, taking a new
/// connection where the server closed theirs. One that is refused waits a second, as the proxy's limit of 100 requests
/// a second an address would hold a crowd of them, rather than flood the server with requests that it refuses.
class Flood {
public:
    Flood(const TestServer& server, const std::vector<std::string>& addresses, int connectionsEach,
          std::function<int(ServerClient&)> call) {
        for (const std::string& address : addresses) {
            for (int index = 0; index < connectionsEach; ++index) {
                mClients.emplace_back([&server, address, call, this] {
                    while (mFlooding) {
                        ServerClient client = server.connect(address.c_str());
                        for (int status = -1; mFlooding && status != 0;) {
                            status = call(client);
                            ++(status == 200 ? mAnswered : status == 0 ? mClosed : mRefused);
                            if (status != 200) std::this_thread::sleep_for(REFUSED_PAUSE);
                        }
                    }
                });
            }
        }
        std::this_thread::sleep_for(DURATION / 2);  // until the flood is at its height
    }
    ~Flood() {
        mFlooding = false;
        mClients.clear();
    }

    /// How the server answered the flood.
    std::string tally() const {
        return fmt::format("{} answered, {} refused, {} connections closed", mAnswered.load(), mRefused.load(),
                           mClosed.load());
    }

private:
    std::atomic<bool> mFlooding = true;
    std::atomic<int> mAnswered = 0;
    std::atomic<int> mRefused = 0;
    std::atomic<int> mClosed = 0;
    std::vector<std::jthread> mClients;  // last, so that they stop first
};

/// Rows with the server's limit of social logins, and with none, to tell the limit's part from the cores'.
void measureSocialLogins(const char* limit, const std::string& suffix) {
    TestServer server({"--social-logins", limit}, TestServer::Log::Buffered);
    const Json honest = {{"name", "honest"}, {"password", TestServer::PASSWORD}};
    server.newSocialUser("honest");
    server.newSocialUser("flooder");
    ServerClient player = server.connect(HONEST_ADDRESS);
    const auto logIn = [&] {
        const auto reply = player.call("POST", "/social/login", honest);
        if (reply.status != 200)
            throw std::runtime_error(fmt::format("social login: {} {}", reply.status, reply.body.dump()));
    };
    measure("social login, idle" + suffix, logIn);

    for (const int addresses : {1, FLOODING_ADDRESSES}) {
        // Each row starts a minute of the server's clock, in which every address may use up its limit afresh.
        server.advanceTime(60'000);
        std::vector<std::string> flooders;
        for (int index = 0; index < addresses; ++index) flooders.push_back(floodingAddress(index));
        const Flood flood(server, flooders, LOGIN_LOOPERS, [](ServerClient& client) {
            return client.call("POST", "/social/login", {{"name", "flooder"}, {"password", TestServer::PASSWORD}})
                .status;
        });
        measure(fmt::format("social login, {}x{} looping{}", addresses, LOGIN_LOOPERS, suffix), logIn);
        fmt::print("{:<32} the flood's logins: {}\n", "", flood.tally());
    }
}

void measureSearches() {
    TestServer server({}, TestServer::Log::Buffered);
    std::string playerToken, flooderToken;
    {
        const auto storage = server::openStorage(server.getDataFolder(), server.getDatabaseUrl());
        storage->transact([&] {
            for (int index = 0; index < ACCOUNTS; ++index) {
                const Json profile = {{"playerName", fmt::format("player{}", index)},
                                      {"elo", 600 + index * 7 % 1000},
                                      {"matchesPlayed", index % 3},
                                      {"collection", std::string(800, 'c')}};
                storage->insert("accounts", {{"_id", fmt::format("player{}", index)}, {"profile", profile}});
            }
            for (int level = 0; level < LEVEL_SCORES; ++level) {
                storage->insert("levelsScore",
                                {{"uid", "player0"}, {"levelSku", fmt::format("level_{}", level)}, {"score", level}});
            }
            playerToken = server::PLAYER_SESSIONS.open(*storage, "player0", server.getTime());
            flooderToken = server::PLAYER_SESSIONS.open(*storage, "player1", server.getTime());
        });
    }
    ServerClient player = server.connect(HONEST_ADDRESS);
    player.token = playerToken;
    const Json own = {{"query", {{"uid", "player0"}}}};
    const auto searchOwn = [&] {
        if (player.must("POST", "/v1/data/levelsScore/search", own).size() != LEVEL_SCORES)
            throw std::runtime_error("the player's own search found the wrong scores");
    };
    measure("own search, idle", searchOwn);

    const std::string costly = Json{
        {"sort", "{profile.matchesPlayed:-1}"},
        {"skip", server::Query::MAX_SORTED_SKIP},
        {"limit",
         server::Query::MAX_LIMIT}}.dump();
    const Flood flood(server, {floodingAddress(0)}, SEARCH_FLOODERS, [&](ServerClient& client) {
        client.token = flooderToken;
        client.send(client.compose("POST", "/v1/accounts/search", costly));
        return client.receiveText().first;
    });
    measure(fmt::format("own search, {} costly", SEARCH_FLOODERS), searchOwn);
    fmt::print("{:<32} the flood's searches: {}\n", "", flood.tally());
}

}  // namespace

void measureCostlyRoutes() {
    measureSocialLogins("60", "");
    measureSocialLogins("1000000", ", no limit");
    measureSearches();
}

}  // namespace brackmoor
