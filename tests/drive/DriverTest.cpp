/*
 * Checks the test driver itself, first on a game in the test's own process and then as a separate
 * program fed with command lines. The first half puts its own buttons, timers and errors into the
 * game and reads back what the driver did with them. The second half sees only the program's
 * answers, its exit code and the screenshots it writes.
 */
#include <nlohmann/json.hpp>

#include "drive/Commands.h"
#include "platform/assets/MissingAssets.h"
#include "platform/core/Error.h"
#include "platform/display/Button.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Timers.h"
#include "platform/storage/Files.h"
#include "support/DrivenProcess.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using namespace testing;

using DriverTest = GameTest;

TEST_F(DriverTest, ATapByNameWaitsUntilTheButtonIsUncovered) {
    game();
    std::vector<int> tapCounts;
    const auto button = make<Button>(Texture::fromBitmap(Bitmap(100, 50)), "Fire at will");
    button->addEventListener(TouchEvent::TOUCH, [&](Event& event) {
        const auto& touch = dynamic_cast<TouchEvent&>(event).getTouch();
        if (touch.phase == TouchPhase::Ended) tapCounts.push_back(touch.tapCount);
    });
    const auto cover = make<Quad>(200, 200);
    Stage::current()->addChild(button);
    Stage::current()->addChild(cover);

    // A direct tap looks once and throws, since the cover lies on top; the same tap given as a
    // command keeps trying until the timer below takes the cover away.
    EXPECT_THROW(game().tap("fire*"), Error);
    Timers::setTimeout(2000, [cover] { cover->removeFromParent(); });
    drive::runCommand(game(), R"(tap "Button>FIRE AT WILL#1")");
    drive::runCommand(game(), "tap 50 25");
    drive::runCommand(game(), "doubletap 50 25");
    // The tap by name and the tap at a point count 1 each, although they follow one another on the
    // same button; the double tap adds 1 and then 2.
    EXPECT_THAT(tapCounts, ElementsAre(1, 1, 1, 2));
}

TEST_F(DriverTest, UncaughtErrorsAndMissingAssetsAreProblems) {
    game();
    Timers::nextFrame([] { fail("broken"); });
    reportMissingAsset("text", "TID_NOTHING");
    game().step();
    EXPECT_THAT(game().takeProblems(), ElementsAre(HasSubstr("broken"), "Missing text TID_NOTHING"));
}

TEST(DriverProgram, AnswersEveryBadCommandAndThenExitsWithFailure) {
    DrivenProcess game;
    for (const char* command : {"dance", "wait", "wait soon", "wait 1 2", "key space", "until nothing 1", "tap 5",
                                "expect screen nowhere", "expect no.such 1"})
        EXPECT_TRUE(game.attempt(command).contains("error")) << command;
    // The errors above have not ended the program: it still answers, and only its exit code
    // remembers them.
    EXPECT_EQ(game.attempt("state")["screen"], "menuScreen");
    EXPECT_EQ(game.finish(), 1);
}

TEST(DriverProgram, TheSameSeedGivesTheSameGameToThePixel) {
    const TemporaryFolder folder;
    const auto play = [&](const std::string& seed) {
        DrivenProcess game({"--seed", seed});
        for (const char* command : {"until menuScreen", "monkey 40"}) game.attempt(command);
        game.attempt("shot " + (folder / "end.png").string());
        return game.attempt("state").dump() + readFile(folder / "end.png");
    };
    const auto first = play("7");
    // A plain comparison inside EXPECT_TRUE keeps the image's bytes out of the failure message.
    // The other seed below shows that the seed really has an effect.
    EXPECT_TRUE(play("7") == first);
    EXPECT_FALSE(play("8") == first);
}

}  // namespace
}  // namespace brackmoor
