/*
 * Runs the cheat console's commands, mostly by calling `doAction` directly, and checks that
 * unsuitable ones leave the game as it was. Commands depend on the state of the game: some only
 * work on a certain screen, and others need definitions that arrive with the map.
 */
#include <limits>

#include "game/Main.h"
#include "game/campaign/CampaignTest.h"
#include "game/config/Config.h"
#include "game/debug/CheatConsole.h"
#include "game/screens/menu/KDMenuScreen.h"
#include "platform/display/InputEvent.h"

namespace brackmoor {
namespace {

using ConsoleTest = CampaignTest;

TEST_F(ConsoleTest, IsThereOnlyWhenSwitchedOn) {
    game();
    EXPECT_FALSE(isVisible("DebugConsole"));

    Config::smShowConsole = true;
    // The flag takes effect when the game is built again, hence the reboot before the console is
    // looked for.
    CheatConsole::doAction("reboot");
    game().until("DebugConsole");
    game().until("menuScreen");
    const int gold = owner()->getGold();
    game().tap("DebugConsole>TextInput");
    // The capital letter and the words after the number must not matter; only 250 is added.
    game().type("addGold 250 and more");
    game().pressKey(EditKey::Enter);
    EXPECT_EQ(owner()->getGold(), gold + 250);
}

TEST_F(ConsoleTest, ABadNumberDoesNoHarm) {
    game();
    owner()->setGold(100);
    for (const char* text :
         {"", " addgold 5", "addgold", "addgold ", "addgold  5", "addgold x", "addgold 5x", "addgold 1.5",
          "addgold NaN", "addgold 4294967297", "addgold 99999999999999999999", "addexp", "addexp -", "nonsense 5"}) {
        CheatConsole::doAction(text);
        EXPECT_EQ(owner()->getGold(), 100) << text;
        EXPECT_EQ(owner()->getExp(), 0) << text;
    }
    // 100 plus this number would overflow an int, so the sum must stop at the maximum. Below, 100
    // - 101 must stop at 0.
    CheatConsole::doAction("addgold 2147483647");
    EXPECT_EQ(owner()->getGold(), std::numeric_limits<int>::max());
    owner()->setGold(100);
    CheatConsole::doAction("addgold -101");
    EXPECT_EQ(owner()->getGold(), 0);
}

TEST_F(ConsoleTest, CommandsForOtherScreensDoNothingOnTheTitle) {
    for (const char* text : {"win", "lose", "ap", "chat", "center", "completed", "failed", "rank", "shake",
                             "daily_reward", "daily_unfold_reward"}) {
        game();
        CheatConsole::doAction(text);
        // Gives a popup that opens late the time to appear before the check.
        game().wait(0.5);
        EXPECT_FALSE(InstanceMng::getPopupMng()->getPopupShown()) << text;
    }
}

TEST_F(ConsoleTest, ScreensThatUseTheMapsCataloguesWaitForTheMap) {
    for (const char* text : {"shop", "deck", "goto"}) {
        game();
        CheatConsole::doAction(text);
        game().wait(2);
        EXPECT_TRUE(as<KDMenuScreen>(InstanceMng::getCurrentScreen())) << text;
    }
    // Going to the map loads the definitions the shop needs. Once they are in, the same command
    // that did nothing on the title opens the shop.
    CheatConsole::doAction("map");
    game().until([] { return InstanceMng::getApplication()->areOnDemandDefinitionsInitialized(); }, "the map");
    CheatConsole::doAction("shop");
    game().until("shopScreen");
    game().tap("TID_SHOP_BOOSTS");
    game().until("shop_boost_01_XL");
}

TEST_F(ConsoleTest, AnErrorIsReportedAndTheGameGoesOn) {
    game().wait(1);
    CheatConsole::doAction("error");
    // Exactly one problem is expected from the command, and the next one must still bring up the
    // map.
    EXPECT_THAT(game().takeProblems(), testing::SizeIs(1));
    CheatConsole::doAction("map two words");
    game().until("mapScreen");
}

}  // namespace
}  // namespace brackmoor
