#include <atomic>
#include <latch>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "ServerCluster.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// Taking a gift is a rule that reads the stored record: the list sent must be the stored one less one unit. Clients on
// all three servers take the units of one gift at once, each reading the record again when it was refused.
TEST_F(ServerCluster, AThousandUnitsTakenThroughThreeServersAreEachTakenOnce) {
    constexpr int UNITS = 1000;
    constexpr int CLIENTS = 12;
    const Client ann = newPlayer("ann");
    mFirst->operate({"gift", "ann", "pack_01", std::to_string(UNITS)});

    std::atomic<int> taken = 0;
    std::vector<std::jthread> clients;
    for (int index = 0; index < CLIENTS; ++index) {
        clients.emplace_back([&] {
            Client client = connect();
            client.token = ann.token;
            for (;;) {
                Json record = client.must("POST", "/v1/data/gifts/search", {{"query", {{"uid", ann.id}}}})[0];
                Json& gifts = record["gifts"];
                if (gifts.empty()) return;
                const int left = gifts[0]["amount"].get<int>() - 1;
                if (left == 0)
                    gifts.erase(0);
                else
                    gifts[0]["amount"] = left;
                const int status =
                    client.call("PUT", "/v1/data/gifts/" + record["_id"].get<std::string>(), record).status;
                if (status == 200)
                    ++taken;
                else
                    ASSERT_EQ(status, 409);
            }
        });
    }
    clients.clear();
    EXPECT_EQ(taken, UNITS);
}

// Devices that write one profile through three servers each build their write on the account as they last read it,
// and read it again when they are refused: no write undoes another, so every piece of gold counts.
TEST_F(ServerCluster, ProfileWritesThroughThreeServersEachBuiltOnTheLatestRevisionAllCount) {
    constexpr int DEVICES = 6;
    constexpr int EARNINGS = 40;
    const Client ann = newPlayer("ann");

    std::vector<std::jthread> devices;
    for (int index = 0; index < DEVICES; ++index) {
        devices.emplace_back([&, index] {
            Client device = connect();
            device.token = ann.token;
            Json account = device.must("GET", "/v1/me");
            for (int earned = 0; earned < EARNINGS;) {
                Json profile = account["profile"];
                profile["gold"] = profile.value("gold", 0) + 1;
                const std::string target = fmt::format("/v1/me/profile?revision={}", account["revision"].get<int>());
                const auto reply = device.call(index % 2 == 0 ? "PUT" : "PATCH", target, profile);
                ASSERT_THAT(reply.status, testing::AnyOf(200, 409));
                account = reply.status == 200 ? reply.body : reply.body["account"];
                if (reply.status == 200) ++earned;
            }
        });
    }
    devices.clear();
    ServerClient reader = mFirst->connect();
    reader.token = ann.token;
    const Json account = reader.must("GET", "/v1/me");
    EXPECT_EQ(account["profile"]["gold"], DEVICES * EARNINGS);
    EXPECT_EQ(account["revision"], DEVICES * EARNINGS);
}

TEST_F(ServerCluster, AServerKilledUnderLoadLosesNoAcknowledgedWriteAndTheOthersGoOn) {
    constexpr int WRITERS = 6;
    constexpr auto BEFORE_AND_AFTER = 700ms;
    const Client ann = newPlayer("ann");

    std::mutex mutex;
    std::vector<std::string> acknowledged;
    std::atomic<int> acknowledgedAfterKill = 0;
    std::atomic<bool> killed = false, done = false;
    std::vector<std::jthread> writers;
    for (int index = 0; index < WRITERS; ++index) {
        writers.emplace_back([&] {
            Client writer = connect();
            writer.token = ann.token;
            for (int score = 0; !done; ++score) {
                const auto reply = writer.call("POST", "/v1/data/levelsScore",
                                               {{"uid", ann.id}, {"levelSku", "level_01"}, {"score", score}});
                if (reply.status != 200) continue;  // the killed server's, which the client cannot count on
                const std::scoped_lock lock(mutex);
                acknowledged.push_back(reply.body.at("_id"));
                if (killed) ++acknowledgedAfterKill;
            }
        });
    }
    std::this_thread::sleep_for(BEFORE_AND_AFTER);
    killOne();
    killed = true;
    std::this_thread::sleep_for(BEFORE_AND_AFTER);
    done = true;
    writers.clear();

    EXPECT_GT(acknowledgedAfterKill, 0) << "the other two go on";
    ServerClient reader = mFirst->connect();
    reader.token = ann.token;
    for (const std::string& id : acknowledged) {
        ASSERT_TRUE(reader.must("GET", "/v1/data/levelsScore/" + id).is_object()) << "an acknowledged write was lost";
    }
}

// The steps and searches of a ranked match as the game makes them, each request through the next server; each player
// polls for what the other did, also through the next server, whichever server wrote it.
TEST_F(ServerCluster, TwoPlayersMatchAndPlayThroughThreeServers) {
    struct Player {
        Client client;
        Json cursor;
    };
    Player ann{newPlayer("ann")}, bob{newPlayer("bob")};
    for (Player* player : {&ann, &bob}) player->cursor = player->client.must("POST", "/v1/push/register")["cursor"];
    const auto slotOf = [](const Player& player) { return Json{{"uid", player.client.id}, {"elo", "1100"}}; };
    const auto noticeFor = [](Player& player) {
        const Json answer = player.client.must("POST", "/v1/push/poll", {{"cursor", player.cursor}});
        player.cursor = answer["cursor"];
        EXPECT_EQ(answer["notices"].size(), 1u) << answer;
        return answer["notices"][0].value("type", "");
    };

    const Json created = ann.client.must("POST", "/v1/data/matches",
                                         {{"status", "ready"},
                                          {"matchType", "RANKED"},
                                          {"u1", slotOf(ann)},
                                          {"eloOffset", 10},
                                          {"currentTimeMS", mFirst->getTime()}});
    const std::string path = "/v1/data/matches/" + created["_id"].get<std::string>();
    const Json waiting = {{"status", "ready"}, {"currentTimeMS", {{"$gt", mFirst->getTime() - 60'000}}}};
    const Json found = bob.client.must("POST", "/v1/data/matches/search", {{"query", waiting}, {"limit", 20}});
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0]["_id"], created["_id"]);

    bob.client.must("PUT", path,
                    {{"u1", slotOf(ann)},
                     {"u2", slotOf(bob)},
                     {"status", "usersAccepting"},
                     {"a", "invite"},
                     {"ua", bob.client.id}});
    EXPECT_EQ(noticeFor(ann), "newMatch");
    for (auto [player, other, slot] : {std::tuple(&ann, &bob, "u1"), std::tuple(&bob, &ann, "u2")}) {
        Json ready = slotOf(*player);
        ready["status"] = "OK";
        player->client.must("PATCH", path, {{slot, ready}, {"a", "user_ready"}});
        EXPECT_EQ(noticeFor(*other), "userReady");
    }
    ann.client.must("PATCH", path, {{"a", "MATCH STARTING"}, {"status", "active"}, {"ua", ann.client.id}});

    constexpr int ROUNDS = 6;
    constexpr auto POLL_HELD = 100ms;  // so that the write wakes a poll that waits, on whichever server
    for (int round = 0; round < ROUNDS; ++round) {
        Player& mover = round % 2 == 0 ? ann : bob;
        Player& other = round % 2 == 0 ? bob : ann;
        std::jthread waiting([&] { EXPECT_EQ(noticeFor(other), "newRoundAvailable") << round; });
        std::this_thread::sleep_for(POLL_HELD);
        mover.client.must("PUT", path,
                          {{"u1", slotOf(ann)},
                           {"u2", slotOf(bob)},
                           {"status", "active"},
                           {"ua", mover.client.id},
                           {"a", "update_round"},
                           {"battleData", {{"round", round}}}});
        waiting.join();
        EXPECT_EQ(other.client.must("GET", path)["battleData"]["round"], round);
    }
    bob.client.must("PATCH", path, {{"a", "surrender"}, {"ua", bob.client.id}});
    EXPECT_EQ(noticeFor(ann), "finishedMatch");
    ann.client.must("PATCH", path, {{"a", "finished"}, {"status", "finished"}, {"ua", ann.client.id}});
    EXPECT_EQ(bob.client.must("GET", path)["status"], "finished");
}

// A read fetches the caller's session with the record, or the account, in one go: it must still find both as another
// server just left them, and keep the record from whoever it is not for.
TEST_F(ServerCluster, AReadSeesAnotherServersWriteAndLogoutAtOnce) {
    Client ann = newPlayer("ann");
    Client bob = newPlayer("bob");
    mFirst->operate({"gift", "ann", "pack_01", "3"});
    const Json record = ann.must("POST", "/v1/data/gifts/search", {{"query", {{"uid", ann.id}}}})[0];
    const std::string path = "/v1/data/gifts/" + record["_id"].get<std::string>();
    for (int server = 0; server < SERVERS; ++server) {
        EXPECT_EQ(bob.call("GET", path).status, 403);
        Json taken = ann.must("GET", path);
        EXPECT_EQ(taken, record) << "through server " << server;
    }
    for (int left = 2; left > 0; --left) {
        Json taken = record;
        taken["gifts"][0]["amount"] = left;
        ann.must("PUT", path, taken);
        EXPECT_EQ(ann.must("GET", path)["gifts"][0]["amount"], left);
        ann.must("PATCH", "/v1/me/profile", {{"elo", left}});
        EXPECT_EQ(bob.must("GET", "/v1/accounts/" + ann.id)["profile"]["elo"], left);
    }
    ann.must("POST", "/v1/logout");
    for (int server = 0; server < SERVERS; ++server) {
        EXPECT_EQ(ann.call("GET", path).status, 401);
        EXPECT_EQ(ann.call("GET", "/v1/accounts/" + bob.id).status, 401);
    }
}

TEST_F(ServerCluster, AnAddressHasTheSameLimitsAcrossTheServersAsOnOne) {
    constexpr int FAILED_LOGINS = 20, NEW_ACCOUNTS = 60;  // the defaults
    Client client = connect();
    const auto failLogin = [&](int) { return client.call("POST", "/v1/login", {{"open_udid", "stranger"}}).status; };
    const auto openAccount = [&](int index) {
        const Json credentials = {{"open_udid", "device" + std::to_string(index)}};
        return client.call("POST", "/v1/accounts", {{"credentials", credentials}, {"profile", Json::object()}}).status;
    };
    for (const auto& [attempt, limit, allowed] : {std::tuple(std::function(failLogin), FAILED_LOGINS, 401),
                                                  std::tuple(std::function(openAccount), NEW_ACCOUNTS, 200)}) {
        for (int index = 0; index < limit; ++index) ASSERT_EQ(attempt(index), allowed);
        for (int server = 0; server < SERVERS; ++server) EXPECT_EQ(attempt(limit + server), 429);
    }
}

// A burst from one address, all at once and spread over the servers, gets no more than the limit between them.
TEST_F(ServerCluster, ABurstFromOneAddressAcrossTheServersGetsNoMoreThanTheLimit) {
    constexpr int FAILED_LOGINS = 20, NEW_ACCOUNTS = 60;  // the defaults
    constexpr int BURST = 90;
    const auto failLogin = [](Client& client, int) {
        return client.call("POST", "/v1/login", {{"open_udid", "stranger"}}).status;
    };
    const auto openAccount = [](Client& client, int index) {
        const Json credentials = {{"open_udid", "burst" + std::to_string(index)}};
        return client.call("POST", "/v1/accounts", {{"credentials", credentials}, {"profile", Json::object()}}).status;
    };
    for (const auto& [attempt, limit, allowed] :
         {std::tuple(std::function<int(Client&, int)>(failLogin), FAILED_LOGINS, 401),
          std::tuple(std::function<int(Client&, int)>(openAccount), NEW_ACCOUNTS, 200)}) {
        std::mutex counting;
        std::map<int, int> statuses;
        std::latch start(BURST);
        std::vector<std::jthread> clients;
        for (int index = 0; index < BURST; ++index) {
            clients.emplace_back([&, index, client = connect(static_cast<std::size_t>(index))]() mutable {
                start.arrive_and_wait();
                const int status = attempt(client, index);
                const std::scoped_lock lock(counting);
                ++statuses[status];
            });
        }
        clients.clear();
        EXPECT_EQ(statuses, (std::map<int, int>{{allowed, limit}, {429, BURST - limit}})) << allowed;
    }
}

}  // namespace
}  // namespace brackmoor
