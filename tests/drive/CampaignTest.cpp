#include <nlohmann/json.hpp>

#include "support/DrivenProcess.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

// From an empty profile against the real server, by touches alone and with only what the campaign gives: the shop
// that opens after the first lessons, the deck builder once the collection fills a deck, the boosts after defeats,
// and the waits for lives and for maps on the clock.
TEST(Campaign, IsWonLevelByLevelFromAnEmptyProfile) {
    const TestServer server;
    DrivenProcess game({"--server", server.getUrl()});
    const auto answer = game.run("campaign");

    const auto& levels = answer.at("levels");
    ASSERT_EQ(levels.size(), 120U);
    for (int index = 1; const auto& level : levels) {
        EXPECT_EQ(level.at("level"), index++);
        EXPECT_EQ(level.at("won"), true) << level.dump();
        EXPECT_GE(level.at("battles").get<int>(), 1) << level.dump();
        EXPECT_GE(level.at("stars").get<int>(), 1) << level.dump();
    }
    // Some defeats use up the lives: the campaign waits for them to grow back.
    EXPECT_GT(answer.at("totals").at("lifeWaits").get<int>(), 0);
    EXPECT_EQ(game.run("state").at("profile").at("level"), "level_121");
}

}  // namespace
}  // namespace brackmoor
