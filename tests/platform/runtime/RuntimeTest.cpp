/*
 * Drives a runtime frame by frame and checks how its services behave over those frames: timers,
 * links, the device id, pointer input, native alerts, expansion files and analytics. Callbacks
 * made by logs append a word to mLog, so the order of words there is the order in which things
 * ran. A test usually sets things up, calls step to let frames pass and then compares mLog with
 * the expected sequence. Pointer and key input is delivered during the call itself, so those tests
 * need no step.
 */
#include "support/RuntimeTest.h"

#include "platform/core/Error.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ExpansionFiles.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/SystemDialog.h"
#include "platform/runtime/Timers.h"
#include "platform/storage/Files.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using namespace testing;

TEST_F(RuntimeTest, TimersFireByDueTimeAndNeverInTheirOwnFrame) {
    Timers::setTimeout(10, logs("later"));
    Timers::setTimeout(5, logs("sooner"));
    // This callback runs inside the first step, so the timer it sets must wait for the second one.
    Timers::setTimeout(5, [&] { Timers::nextFrame(logs("nested")); });
    // Captured by reference because the id exists only once the second timer is set. The clearing
    // timer is due at 1 ms and the cancelled one at 2 ms, so the clearing comes first even though
    // both fall in the same step.
    Timers::Id cancelled = 0;
    Timers::setTimeout(1, [&] { Timers::clear(cancelled); });
    cancelled = Timers::setTimeout(2, logs("cancelled"));

    step();
    EXPECT_THAT(mLog, ElementsAre("sooner", "later"));
    step();
    EXPECT_THAT(mLog, ElementsAre("sooner", "later", "nested"));
}

TEST_F(RuntimeTest, AnIntervalKeepsExactTimeWhateverTheTweensDo) {
    std::vector<std::int64_t> times;
    const auto start = Clock::now();
    // The clock read inside the callback must show the due time itself, not the time of the frame
    // that happens to run it; hence exactly 1000, 2000 and 3000.
    const auto id = Timers::setInterval(1000, [&] { times.push_back(Clock::now() - start); });
    Tweens::killAll();
    step(3 * Runtime::FRAMES_PER_SECOND);
    Timers::clear(id);
    // Three more seconds after the clearing must add no fourth entry.
    step(3 * Runtime::FRAMES_PER_SECOND);
    EXPECT_THAT(times, ElementsAre(1000, 2000, 3000));
}

TEST_F(RuntimeTest, AnErrorEndsOnlyItsOwnCallback) {
    // The error is raised in the first callback of the frame; the timer after it and the frame
    // listener must still run, and the message ends up in mTrace.
    Timers::nextFrame([] { fail("broken"); });
    Timers::nextFrame(logs("timer"));
    mRuntime->addEventListener(Event::ENTER_FRAME, logs("frame"));
    step();
    EXPECT_THAT(mLog, ElementsAre("timer", "frame"));
    EXPECT_THAT(mTrace, ElementsAre(HasSubstr("broken")));
}

TEST_F(RuntimeTest, ALinkWaitsForItsListenerAndComesOnce) {
    mRuntime->invoke("fb1://request");
    // This frame passes with nobody listening, and the link must survive it.
    step();
    mRuntime->addEventListener(Runtime::INVOKE, [&](Event& event) { mLog.push_back(event.getData<std::string>()); });
    // Two frames, so that a link delivered again in the second one would show as a duplicate.
    step(2);
    EXPECT_THAT(mLog, ElementsAre("fb1://request"));
}

TEST_F(RuntimeTest, TheDeviceIdBelongsToTheStorageFolder) {
    // Each call makes a runtime of its own, so equal ids can come only from what the folder keeps.
    const auto idIn = [](const std::filesystem::path& folder) {
        return make<Runtime>(Environment{.storageFolder = folder})->getDeviceId();
    };
    const auto id = idIn(mFolder / "one");
    EXPECT_EQ(id.size(), 40U);
    EXPECT_EQ(idIn(mFolder / "one"), id);
    EXPECT_NE(idIn(mFolder / "other"), id);

    using std::filesystem::perms;
    EXPECT_EQ(status(mFolder / "one/device-id").permissions(), perms::owner_read | perms::owner_write);

    // Where none can be made, not even by root, the id holds for the run.
    const auto runtime = make<Runtime>(Environment{.storageFolder = "/proc/brackmoor", .storageWritable = false});
    const auto unkept = runtime->getDeviceId();
    EXPECT_EQ(unkept.size(), 40U);
    EXPECT_EQ(runtime->getDeviceId(), unkept);
}

TEST_F(RuntimeTest, ThePointerIsInPixelsAndTouchesAreInStageUnits) {
    // The stage has half as many units as the screen has pixels each way, so a press at pixel
    // (200, 100) touches the stage at (100, 50), while getPointer keeps the pixels.
    const auto stage = make<Stage>(512, 384);
    Point touched;
    stage->addEventListener(TouchEvent::TOUCH,
                            [&](Event& event) { touched = dynamic_cast<TouchEvent&>(event).getTouch().position; });
    mRuntime->addEventListener(Runtime::POINTER_DOWN, logs("down"));

    mRuntime->pressPointer({200, 100});
    EXPECT_EQ(touched, (Point{100, 50}));
    EXPECT_EQ(mRuntime->getPointer(), (Point{200, 100}));
    EXPECT_THAT(mLog, ElementsAre("down"));
}

TEST_F(RuntimeTest, AnAlertTakesAllInputUntilItIsAnswered) {
    const auto stage = make<Stage>(1024, 768);
    for (const auto type : {Runtime::POINTER_DOWN, Runtime::POINTER_UP, Runtime::BACK_KEY})
        mRuntime->addEventListener(type, logs(std::string(type)));
    const auto tap = [&](Point position) {
        mRuntime->pressPointer(position);
        mRuntime->releasePointer(position);
    };

    showNativeAlert("Title", "Message", {"Now", "Later"}, [&](int index) { mLog.push_back(std::to_string(index)); });
    // This tap misses the buttons and, like the back key after it, must reach neither the
    // runtime's listeners nor the alert's callback.
    tap({5, 5});
    mRuntime->pressBackKey();
    // The panel is the dialog's last child and the last button is the panel's last child, so the
    // tap lands on "Later" and answers with index 1. Both the press and the release of that tap
    // are withheld; the next back key is heard again.
    const auto panel = as<Sprite>(SystemDialog::getShown()->getChildren().back());
    tap(panel->getChildren().back()->getStageBounds().center());
    mRuntime->pressBackKey();

    EXPECT_THAT(mLog, ElementsAre("1", Runtime::BACK_KEY));
    EXPECT_EQ(stage->getNumChildren(), 0);
}

TEST_F(RuntimeTest, ExpansionFilesAnswerLaterAndArePresentAfterTheirDownload) {
    ExpansionFiles::simulateAbsence();
    const auto files = make<ExpansionFiles>();
    files->addEventListener(ExpansionFiles::STATUS, [&](Event& event) {
        mLog.emplace_back(event.getData<ExpansionFiles::Status>().main ? "present" : "absent");
    });

    files->requestStatus();
    // Queued between the two status requests, this shows that answers come in the order of asking.
    mRuntime->requestContext(logs("asked after"));
    EXPECT_THAT(mLog, IsEmpty());
    // The state changes before the first answer has been delivered, yet that answer still says
    // absent; only the later request says present.
    files->simulateState(ExpansionFiles::State::Completed);
    files->requestStatus();
    step();
    EXPECT_THAT(mLog, ElementsAre("absent", "asked after", "present"));
}

TEST_F(RuntimeTest, AnalyticsGoToALogWithoutTheirKeys) {
    EXPECT_THROW(make<WebAnalytics>(""), Error);
    make<WebAnalytics>("secret-account")->trackEvent("LEVELS", "FAILED", "level_02");
    // No session is open yet, so this event must not be written.
    SessionAnalytics::logEvent("outside");
    SessionAnalytics::startSession("secret-key");
    // The line break becomes a space in the log, which keeps an entry on one line.
    SessionAnalytics::logError("7", "two\nlines");
    SessionAnalytics::endSession();

    EXPECT_THAT(readFile(mFolder / "analytics.log"),
                AllOf(HasSubstr("LEVELS FAILED level_02\n"), HasSubstr("7 two lines\n"), Not(HasSubstr("outside")),
                      Not(HasSubstr("secret"))));
}

}  // namespace
}  // namespace brackmoor
