#include <nlohmann/json.hpp>

#include "support/DrivenProcess.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

// From an empty profile against the real server, by touches alone: the first map, the shop that opens after its
// lessons, and the way into the second map. Until here the deck is the whole collection, so no deck is built.
TEST(Campaign, IsWonLevelByLevelFromAnEmptyProfile) {
    const TestServer server;
    DrivenProcess game({"--server", server.getUrl()});
    const auto answer = game.run("campaign level_12");

    const auto& levels = answer.at("levels");
    ASSERT_EQ(levels.size(), 12U);
    for (int index = 1; const auto& level : levels) {
        EXPECT_EQ(level.at("level"), index++);
        EXPECT_EQ(level.at("won"), true) << level.dump();
        EXPECT_GE(level.at("battles").get<int>(), 1);
        EXPECT_GE(level.at("stars").get<int>(), 0);
    }
    EXPECT_EQ(game.run("state").at("profile").at("level"), "level_13");
}

}  // namespace
}  // namespace brackmoor
