#include <chrono>
#include <csignal>
#include <iostream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"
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

// The server dies in the middle of a campaign played by touches, and three levels are won without it: once it is back,
// each of their scores reaches it, once, within a minute of the game's time. The test prints how long it took.
TEST(Campaign, LevelsWonWhileTheServerIsDownReachItWhenItIsBack) {
    constexpr int MOST_SECONDS = 60;
    TestServer server;
    DrivenProcess game({"--server", server.getUrl()});
    const auto recordsByLevel = [&] {
        std::map<std::string, int> records;
        for (const auto& line : split(server.operate({"list", "levelsScore"}), '\n')) {
            if (!line.empty()) ++records[nlohmann::json::parse(line).at("levelSku")];
        }
        return records;
    };
    const std::map<std::string, int> everyLevelOnce = {
        {"level_01", 1}, {"level_02", 1}, {"level_03", 1}, {"level_04", 1}, {"level_05", 1}};

    game.run("campaign level_02");
    server.stop(SIGKILL);
    game.run("campaign level_05");
    ASSERT_EQ(game.run("state").at("profile").at("level"), "level_06");
    server.start();

    const auto start = std::chrono::steady_clock::now();
    int seconds = 0;
    for (; seconds < MOST_SECONDS && recordsByLevel() != everyLevelOnce; ++seconds) game.run("wait 1");
    const auto realMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::cout << "The scores were on the server " << seconds << " s of the game's time after its return (" << realMs
              << " ms of real time)\n";
    EXPECT_EQ(recordsByLevel(), everyLevelOnce);
    game.run("wait 30");
    EXPECT_EQ(recordsByLevel(), everyLevelOnce) << "and nothing is sent twice";
}

}  // namespace
}  // namespace brackmoor
