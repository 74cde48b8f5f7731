/*
 * Plays the game in a process of its own, steered by text commands whose answers can be indexed by
 * key. One playthrough goes from the first comic through five levels, and each level is started,
 * won and left in that order. A second process on the same storage folder then has to find the
 * same profile.
 */
#include <gtest/gtest.h>

#include "platform/storage/TemporaryFolder.h"
#include "support/DrivenProcess.h"

namespace brackmoor {
namespace {

void runAll(DrivenProcess& game, std::initializer_list<std::string> commands) {
    for (const auto& command : commands) game.run(command);
}

void startLevel(DrivenProcess& game, const std::string& sku) {
    runAll(game, {"tap " + sku, "tap KDPopupPlayLevel>TID_GEN_BUTTON_OK", "until battleScreen"});
}

// Any answer other than true for "won" stops the test here, before later commands wait for results
// that cannot come.
void win(DrivenProcess& game) {
    if (game.run("autoplay")["won"] != true) fail("The battle was lost");
}

void leaveResults(DrivenProcess& game) {
    game.run("tap PopupLevelCompleted>TID_GEN_BUTTON_OK");
}

TEST(Playthrough, ANewPlayerWinsFiveLevelsAndFindsThemWonAfterARestart) {
    // Declared before both processes, so the folder is destroyed after them.
    const TemporaryFolder storage;
    const std::vector<std::string> options{"--storage", storage.getPath()};

    DrivenProcess game(options);
    runAll(game, {"tap TID_GEN_PLAY", "until TID_COMIC_CONTINUE", "tap 500 400"});
    for (const auto* sku : {"level_01", "level_02", "level_03"}) {
        startLevel(game, sku);
        win(game);
        leaveResults(game);
    }

    // The last lesson ends with a promotion and a pack.
    startLevel(game, "level_04");
    game.run("until PopupTutorial");
    win(game);
    runAll(game, {"until PopupRankPromote", "wait 10", "tap bg_promotion"});
    leaveResults(game);
    game.run("tap ok_button");

    startLevel(game, "level_05");
    win(game);
    leaveResults(game);
    runAll(game, {"until mapScreen", "expect profile.level level_06", "expect profile.lives 5"});
    const auto profile = game.run("state")["profile"];
    EXPECT_GT(profile["cards"], 0);
    // The first game has to end before the second one opens the same folder.
    EXPECT_EQ(game.finish(), 0);

    DrivenProcess restarted(options);
    restarted.run("until menuScreen");
    const auto kept = restarted.run("state")["profile"];
    for (const auto* key : {"level", "gold", "exp", "lives", "cards"}) EXPECT_EQ(kept[key], profile[key]) << key;
    restarted.run("tap TID_GEN_PLAY");
    // Reaching the battle screen shows that the next level is really playable after the restart,
    // not just recorded.
    startLevel(restarted, "level_06");
}

}  // namespace
}  // namespace brackmoor
