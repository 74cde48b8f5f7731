/*
 * Moves tweens and delayed calls forward in frames of a sixtieth of a second and checks when they
 * run, what they write and how they end. A small target object offers a fractional and a whole
 * property and collects words in a log, so the log shows both which callbacks ran and in what
 * order. The schedule is reached through static functions and shared by the tests, which is why
 * the fixture clears it after each one.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

struct Dot : Object {
    double getX() const { return x; }
    void setX(double value) { x = value; }
    int getCount() const { return count; }
    void setCount(int value) { count = value; }
    void note(const std::string& word) { log += word; }
    void other() { log += "?"; }

    double x = 0;
    int count = 0;
    std::string log;
};

constexpr Property X = Property::of<Dot, &Dot::getX, &Dot::setX>();
constexpr Property COUNT = Property::of<Dot, &Dot::getCount, &Dot::setCount>();

struct TweensTest : testing::Test {
    ~TweensTest() override { Tweens::killAll(); }

    // Also releases unreferenced objects after each frame, so a target that nothing holds any
    // longer is gone by the time a test looks.
    static void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Tweens::advance(1.0 / 60);
            releaseUnreferencedObjects();
        }
    }
    Callback<> note(const std::string& word) { return {dot, &Dot::note, word}; }

    Ref<Dot> dot = make<Dot>();
};

TEST_F(TweensTest, ThingsDueInOneFrameRunByDueTimeThenInSchedulingOrder) {
    delayedCall(0.5, note("b"));
    Tweens::to(dot, 0.2, {{X, 1}}, {.delay = 0.3, .onComplete = note("c")});
    delayedCall(0.5, dot, [&] { delayedCall(0, note("e")), dot->note("d"); });
    // Scheduled last but due first, at 0.495. After 29 frames 0.483 seconds have passed and
    // nothing is due; the 30th reaches 0.5, where b, c (0.3 + 0.2) and d follow in the order they
    // were scheduled. The call that d makes with no delay waits for the next frame.
    delayedCall(0.495, note("a"));
    run(29);
    EXPECT_EQ(dot->log, "");
    run(1);
    EXPECT_EQ(dot->log, "abcd");
    run(1);
    EXPECT_EQ(dot->log, "abcde");
}

TEST_F(TweensTest, ReadsItsStartAfterTheDelayAndYoyosBackExactly) {
    Tweens::to(dot, 1, {{X, 20}, {COUNT, 5}},
               {.delay = 1, .ease = Ease::Linear, .repeat = 1, .yoyo = true, .onComplete = note("done")});
    run(30);
    // Changed during the delay, so the tween must start from 0.1 and not from the value at its
    // creation.
    dot->x = 0.1;
    run(60);
    // Half a second into the first pass: 0.1 + (20 - 0.1) / 2 = 10.05. The whole number would be
    // 2.5 and is stored as 2.
    EXPECT_DOUBLE_EQ(dot->x, 10.05);
    EXPECT_EQ(dot->count, 2);
    run(90);
    // Compared exactly, because the way back must end on the start value without a rounding error.
    EXPECT_EQ(dot->x, 0.1);
    EXPECT_EQ(dot->log, "done");
    EXPECT_FALSE(Tweens::isTweening(dot));
}

TEST_F(TweensTest, ANewTweenTakesItsPropertiesAndKillsOneLeftWithNone) {
    Tweens::to(dot, 1, {{X, 100}, {COUNT, 7}}, {.onComplete = note("shared ")});
    run(1);
    // Takes x away from the first tween, which goes on with the count and still completes.
    Tweens::to(dot, 0.5, {{X, 50}}, {.onComplete = note("replaced ")});
    run(1);
    // Without a duration the value is set at once, but the completion waits for a frame. The tween
    // before it has lost its only property and is killed, so its word is never logged.
    Tweens::to(dot, 0, {{X, -1}}, {.onComplete = note("instant ")});
    EXPECT_EQ(dot->x, -1);
    EXPECT_EQ(dot->log, "");
    run(60);
    EXPECT_EQ(dot->x, -1);
    EXPECT_EQ(dot->count, 7);
    EXPECT_EQ(dot->log, "instant shared ");
}

TEST_F(TweensTest, KillAllFromACallbackSparesWhatIsScheduledAfterIt) {
    delayedCall(0, dot, [&] {
        // The other call is due in this same frame and is killed before its turn, which runs its
        // killed callback. What is scheduled after the killing belongs to the next frame.
        Tweens::killAll();
        delayedCall(0, note("after"));
    });
    delayedCall(0, note("same frame"))->setOnKilled(note("dropped "));
    run(2);
    EXPECT_EQ(dot->log, "dropped after");
}

TEST_F(TweensTest, FinishAllDropsCallsCompletesTweensAndStopsEndlessOnes) {
    delayedCall(1, note("call"));
    Tweens::to(dot, 5, {{X, 9}}, {.delay = 2, .onComplete = note("tween")});
    Tweens::to(dot, 5, {{COUNT, 9}}, {.repeat = TweenOptions::ENDLESS, .onComplete = note("endless")});
    Tweens::to(dot, 5, {{X, 5}}, {.onComplete = note(" running")});
    // Runs in the first frame, when the first tween is still in its delay. That one is completed
    // all the same, the last one after it, so x ends at 5. The endless one stops without a
    // completion.
    delayedCall(0, &Tweens::finishAll);
    run(120);
    EXPECT_EQ(dot->log, "tween running");
    EXPECT_EQ(dot->x, 5);
    EXPECT_EQ(dot->count, 0);
}

TEST_F(TweensTest, CancelsByFunctionAndPausesWhatExists) {
    delayedCall(0.1, dot, &Dot::other);
    delayedCall(0.1, note("held"));
    // Cancels by target and method together, so the call to the other method of the same object
    // stays.
    killDelayedCallsTo(dot.get(), &Dot::other);
    Tweens::pauseAll();
    // Scheduled after the pause, so it is not held by it.
    delayedCall(0.2, note("free "));
    run(60);
    Tweens::resumeAll();
    // Time spent paused does not count: the held call still needs its full 0.1 seconds, which is
    // six frames, and five are not enough.
    run(5);
    EXPECT_EQ(dot->log, "free ");
    run(1);
    EXPECT_EQ(dot->log, "free held");
}

TEST_F(TweensTest, AHandleFinishesSetsOrKillsItsOwnTweenAtOnce) {
    Tweens::to(dot, 2, {{X, 100}}, {.onComplete = note("older ")});
    run(1);
    const auto finished =
        Tweens::to(dot, 1, {{X, 10}}, {.delay = 1, .onStart = note("start "), .onComplete = note("done ")});
    // Skips the delay and the whole duration, running both callbacks before it returns. The older
    // tween has lost x for good, so x is still 10 at the end.
    finished->finish();
    EXPECT_EQ(dot->x, 10);
    EXPECT_EQ(dot->log, "start done ");

    const auto killed = Tweens::to(dot, 1, {{COUNT, 10}}, {.ease = Ease::Linear, .onComplete = note("never ")});
    killed->setOnKilled(note("killed "));
    delayedCall(0.5, note("call"));
    run(1);
    // Writes the value at once: half of the way from 0 to 10 is 5.
    killed->setProgress(0.5);
    EXPECT_EQ(dot->count, 5);
    EXPECT_TRUE(Tweens::isTweening(dot));
    // Ends the tweens only; the delayed call on the same object still comes.
    Tweens::killTweensOf(dot);
    EXPECT_FALSE(Tweens::isTweening(dot));
    EXPECT_FALSE(killed->isActive());

    run(120);
    EXPECT_EQ(dot->x, 10);
    EXPECT_EQ(dot->count, 5);
    EXPECT_EQ(dot->log, "start done killed call");
}

TEST_F(TweensTest, KeepsItsTargetUntilItEndsAndReportsAFailureOnce) {
    // A weak reference, so after the next statement nothing but the tween keeps the object alive;
    // the handle does not.
    const Weak<Dot> target = make<Dot>();
    const auto handle = Tweens::to(target, 1, {{X, 1}}, {.onUpdate = [&] {
                                       if (target->x > 0.5) fail("broken");
                                   }});
    const int errors = getUncaughtErrorCount();
    run(10);
    EXPECT_TRUE(target);
    // The tween would need 60 frames and only 50 have run, so the target is gone because the
    // failure ended the tween. The error is counted once, not again in each later frame.
    run(40);
    EXPECT_FALSE(target);
    EXPECT_EQ(getUncaughtErrorCount(), errors + 1);
}

}  // namespace
}  // namespace brackmoor
