#include <atomic>
#include <mutex>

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

}  // namespace
}  // namespace brackmoor
