/*
 * Runs fades, moves and zooms on a sprite without a screen, with effects switched off and on by
 * the rules. loadRules() must come before the effect is started; run() then advances the tweens in
 * steps of a sixtieth of a second, and completions write to log, which shows whether and in what
 * order they came.
 */
#include <gtest/gtest.h>

#include "game/utils/SpecialFX.h"
#include "platform/display/Sprite.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

struct SpecialFXTest : testing::Test {
    // Pending tweens outlive a test unless they are ended, and their callbacks refer to this
    // object's log.
    ~SpecialFXTest() override { Tweens::killAll(); }

    static void loadRules(bool effectsOn) {
        loadSmallRules({{"config", fmt::format(R"(<definition sku="config_01" deckCardsAmount="6"
            dailyRewardTimeBetweenRewards="1" showSpecialFX="{}"/>)",
                                               effectsOn)}});
    }
    static void run(double seconds) {
        // A part of a frame counts as a whole one: 1.02 seconds take 62 steps.
        for (int frame = 0; frame < seconds * 60; ++frame) Tweens::advance(1.0 / 60);
    }

    Ref<Sprite> target = make<Sprite>();
    std::string log;
};

// A popup that fades out and unloads in its completion must be gone as soon as the fade returns.
TEST_F(SpecialFXTest, WithEffectsOffFadesAndMovesEndBeforeTheyReturn) {
    loadRules(false);
    SpecialFX::tweenToAlpha(target, 0.25, 3, SpecialFX::ONCE, [&] { log += "faded "; });
    EXPECT_EQ(log, "faded ");
    EXPECT_EQ(target->getAlpha(), 0.25);

    EXPECT_EQ(SpecialFX::createTransition(target, {300, 200}, 1, 5, [&] { log += "moved"; }), nullptr);
    EXPECT_EQ(log, "faded moved") << "the delay is not waited for either";
    EXPECT_EQ(target->getX(), 300);
    EXPECT_EQ(target->getY(), 200);

    SpecialFX::tweenRotate(target);
    run(1);
    EXPECT_EQ(target->getRotation(), 0);
}

TEST_F(SpecialFXTest, AFadeBlinksEndlesslyUnlessItIsToldToRunOnce) {
    loadRules(true);
    SpecialFX::tweenToAlpha(target, 0, 3, SpecialFX::ENDLESS, [&] { log += "endless "; });
    const auto once = make<Sprite>();
    SpecialFX::tweenToAlpha(once, 0, 3, SpecialFX::ONCE, [&] { log += "once"; });
    EXPECT_EQ(log, "");

    run(1.5);
    // Halfway through, an even fade would stand at 0.5; this one has already covered three
    // quarters.
    EXPECT_NEAR(once->getAlpha(), 0.25, 0.05) << "eased out";
    run(1.6);
    EXPECT_EQ(log, "once");
    EXPECT_EQ(once->getAlpha(), 0);
    EXPECT_GT(target->getAlpha(), 0.5) << "started over";
    run(30);
    EXPECT_EQ(log, "once");
}

TEST_F(SpecialFXTest, AYoYoZoomGrowsAndShrinksBackOnceThenCompletes) {
    loadRules(true);
    SpecialFX::createYoYoZoomTransition(target, 1.3, 1, SpecialFX::THERE_AND_BACK, [&] { log += "done"; });
    run(1.02);
    EXPECT_NEAR(target->getScaleX(), 1.3, 0.01);
    // Brings the total to about 1.93 seconds, just short of the two that growing and shrinking
    // take together.
    run(0.9);
    EXPECT_EQ(log, "");
    run(0.1);
    EXPECT_EQ(log, "done");
    EXPECT_EQ(target->getScaleX(), 1);
}

}  // namespace
}  // namespace brackmoor
