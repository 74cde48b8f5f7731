// The tutorial's steps and the heroes' lines.

#include "BattleScreenTest.h"
#include "game/Root.h"
#include "game/controller/battle/TutorialMng.h"
#include "game/view/battle/ConversationBlock.h"
#include "game/view/components/Look.h"

namespace brackmoor {
namespace {

// Adds the checks for a tutorial step and for a speech bubble to the battle fixture. The lock that
// both put on the board is read through areCardAnimsON().
class LessonsTest : public BattleScreenTest {
protected:
    /// Where the bubble rests once it has slid in.
    Rectangle awaitBubble() {
        game().until("ConversationBlock");
        // The slide takes 0.5 s; bounds read earlier would be those of a moving bubble.
        game().wait(0.5 + A_FEW_FRAMES);
        const auto bubbles = drive::findAll<ConversationBlock>();
        EXPECT_EQ(bubbles.size(), 1U);
        return bubbles.front()->getStageBounds();
    }

    static bool isOnStage(const Rectangle& bounds) {
        return bounds.x >= 0 && bounds.y >= 0 && bounds.right() <= stageWidth() && bounds.bottom() <= stageHeight();
    }

    // Takes one step from its turn's start to its dismissal. The board is locked a frame after the
    // turn begins, the popup follows 1.5 s later, and the lock must hold until the button is
    // tapped.
    void expectStepInTurn(int turn) {
        game().until([&] { return engine()->getCurrentTurnId() == turn; });
        game().step();
        EXPECT_TRUE(screen()->areCardAnimsON());
        EXPECT_NEAR(secondsUntil([] { return shownPopup() == "PopupTutorial"; }), 1.5, 2 * A_FEW_FRAMES);
        game().until("tutorial_panel_conversation");
        // Six seconds without a tap show that the step does not end by itself.
        game().wait(6);
        EXPECT_TRUE(screen()->areCardAnimsON());

        game().tap("PopupTutorial>KDButton");
        game().until("!PopupTutorial");
        EXPECT_FALSE(screen()->areCardAnimsON());
        EXPECT_TRUE(screen()->getAttackButton()->isEnabled());
    }
};

TEST_F(LessonsTest, EachStepHoldsTheBattleUntilItHasBeenRead) {
    for (const auto& [level, turns] : std::map<std::string, std::vector<int>>{
             {"level_01", {1, 2}}, {"level_02", {2}}, {"level_03", {1}}, {"level_04", {1}}}) {
        SCOPED_TRACE(level);
        enter(level);
        EXPECT_FALSE(TutorialMng::isTutorialOver());
        for (const int turn : turns) {
            // The first turn comes by itself, a later one only after an attack. For level_01 with
            // turns 1 and 2, the step of turn 1 is read first, then the attack leads on to turn 2.
            if (turn > 1) {
                drive::awaitOwnerMoves(game());
                attack();
            }
            expectStepInTurn(turn);
        }
    }
    enter("level_05");
    EXPECT_TRUE(TutorialMng::isTutorialOver());
    EXPECT_EQ(TutorialMng::getFirstNonTutorialLevelIndex(), 5);
}

TEST_F(LessonsTest, AStepWaitsForThePopupThatIsInItsWay) {
    enter("level_01");
    // The lock comes before the popup, so the back key falls into the 1.5 s in between and the
    // exit question gets there first.
    game().until([] { return screen()->areCardAnimsON(); });
    game().pressBackKey();
    game().wait(3);
    game().tap("PopupExit>close_button_up");
    game().until("PopupTutorial");
    drive::awaitOwnerMoves(game());
}

TEST_F(LessonsTest, AStepThatWaitsBehindASurrenderDoesNotBlockTheResults) {
    // The step's popup is due 1.5 s after the lock. The times lie on both sides of that, so the
    // surrender is accepted before the step is due as well as while it is waiting.
    for (const double hesitation : {0.0, 0.5, 1.0, 2.0, 3.3, 3.6, 3.9}) {
        SCOPED_TRACE(hesitation);
        enter("level_01");
        game().until([] { return screen()->areCardAnimsON(); });
        game().pressBackKey();
        game().wait(hesitation);
        game().tap("PopupExit>TID_GEN_BUTTON_OK");
        game().wait(8);
        ASSERT_EQ(shownPopup(), "PopupLevelFailed");

        InstanceMng::getPopupMng()->closePopupShown();
        // Another eight seconds prove that the step does not turn up late, after the results have
        // been closed.
        game().wait(8);
        ASSERT_EQ(shownPopup(), "");
    }
}

// A PvP battle does not reset the manager as it starts.
TEST_F(LessonsTest, TheStepsOfAnAbandonedLevelAreForgotten) {
    enter(PLAIN_LEVEL);
    game().step();
    screen()->showMap();
    game().until("mapScreen");

    // The manager had fetched that level's steps, which are none; it must now be ready to fetch another's.
    Root::smBattleData.levelSku = "level_01";
    // This screen is built by hand and never entered, so the manager's own frame call below is
    // what has to find the step. If it still held the empty list of level_30, the new screen would
    // stay unlocked.
    const auto next = make<KDBattleScreen>();
    next->getBattleEngine()->setExtraTurnsBought(-1);
    InstanceMng::getTutorialMng()->onEnterFrame(*next);
    EXPECT_TRUE(next->areCardAnimsON());
}

TEST_F(LessonsTest, AnAllysLineLocksTheBoardUntilItIsTappedAway) {
    enter("level_02");
    game().until([] { return screen()->isLocalPlayerMoving(); });
    game().step();
    EXPECT_TRUE(screen()->areCardAnimsON());

    const Rectangle bubble = awaitBubble();
    EXPECT_TRUE(isOnStage(bubble));
    EXPECT_LT(bubble.x, stageWidth() / 2);
    EXPECT_GT(bubble.y, stageHeight() / 2) << "an ally speaks from the bottom left";
    EXPECT_TRUE(screen()->areCardAnimsON());

    game().tap("ConversationBlock");
    // The lock goes with the tap itself, while the bubble may take up to half a second more to
    // leave.
    EXPECT_FALSE(screen()->areCardAnimsON());
    game().until("!ConversationBlock", 0.5);

    // The lock is set by hand after the bubble has gone, so that a timer left over from it would
    // be caught unlocking.
    screen()->lockUI(true);
    game().wait(6);
    EXPECT_TRUE(screen()->areCardAnimsON()) << "a bubble that has gone unlocks nothing when its time is up";
    EXPECT_FALSE(isVisible("ConversationBlock"));
}

// Unlike an ally's line, this one leaves the board and the attack button free the whole time,
// before the bubble arrives and after.
TEST_F(LessonsTest, AnEnemysLineComesInAtTheTopRightAndLocksNothing) {
    enter("level_18");
    game().until([] { return screen()->isLocalPlayerMoving(); });
    game().step();
    EXPECT_FALSE(screen()->areCardAnimsON());

    const Rectangle bubble = awaitBubble();
    EXPECT_TRUE(isOnStage(bubble));
    EXPECT_GT(bubble.right(), stageWidth() / 2);
    EXPECT_LT(bubble.bottom(), stageHeight() / 2);
    EXPECT_FALSE(screen()->areCardAnimsON());
    EXPECT_TRUE(screen()->getAttackButton()->isEnabled());
}

}  // namespace
}  // namespace brackmoor
