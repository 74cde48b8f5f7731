/*
 * Covers what surrounds the application on a desktop: pacing steps to the display, fitting the
 * picture into the window, keeping GL from queueing frames, reading settings and refusing a bad
 * start. Pacing and letterboxing are checked as plain arithmetic, while the refusals run the real
 * entry point and read its exit code and error output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/render/GlFence.h"
#include "platform/runtime/Desktop.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Window.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/EnvironmentVariable.h"
#include "support/RuntimeTest.h"

namespace brackmoor {
namespace {

using namespace testing;

TEST(FramePacer, MakesSixtyStepsASecondOnAnyDisplay) {
    for (const double rate : {24.0, 30.0, 59.94, 75.0, 144.0, 1000.0}) {
        FramePacer pacer;
        int steps = 0;
        // Feeds in 100 seconds of frames, hence 6000 steps. One step per frame would not do even
        // at 59.94 Hz: it gives 5994, outside the tolerance.
        for (int frame = 0; frame < rate * 100; ++frame) steps += pacer.takeSteps(1 / rate);
        EXPECT_NEAR(steps, 6000, 2) << rate;
    }
}

TEST(FramePacer, IronsOutJitterAndDropsAStall) {
    FramePacer pacer;
    // Frames alternate between about 14.7 and 18.7 ms, and each must still yield exactly one step.
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(pacer.takeSteps(1.0 / 60 + (frame % 2 ? 0.002 : -0.002)), 1);
    EXPECT_EQ(pacer.takeSteps(3600), FramePacer::MAX_STEPS);
    // The rest of the hour is forgotten rather than caught up on, so the next ordinary frame is
    // back to one step.
    EXPECT_EQ(pacer.takeSteps(1.0 / 60), 1);
}

TEST(Window, LetterboxesWithoutCropping) {
    // The smaller of the two ratios wins: 1080 / 800 = 1.35 against 1920 / 1280 = 1.5. The width
    // becomes 1728, and the 192 left over are split into margins of 96. In the second case the
    // width decides, with 1.6.
    EXPECT_THAT(Window::letterbox({1280, 800}, {1920, 1080}), FieldsAre(96, 0, 1728, 1080));
    EXPECT_THAT(Window::letterbox({1280, 800}, {2048, 1536}), FieldsAre(0, 128, 2048, 1280));
}

using FramePacing = RuntimeTest;

// Where the swap does not wait for a display, frames that take longer to draw than to ask for would pile up in GL,
// each holding its memory. A mark placed after each frame's drawing tells how many are still waiting.
TEST_F(FramePacing, AtMostOneFrameWaitsInGl) {
    // Forty translucent layers the size of the stage are quick to ask for but slow to blend, which
    // gives a queue the chance to build up.
    constexpr int LAYERS = 40;
    constexpr int FRAMES = 20;
    Window window(Runtime::getDevice(), Window::Mode::Headless);
    const auto stage = make<Stage>(1024, 768);
    for (int layer = 0; layer < LAYERS; ++layer) {
        const auto veil = make<Quad>(1024, 768, 0x808080);
        veil->setAlpha(0.5);
        stage->addChild(veil);
    }

    std::vector<GlFence> drawn;
    std::size_t mostWaiting = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        window.draw(*mRuntime);
        // The fence has to go in after the drawing and before the present, so that it passes once
        // this frame's drawing is done.
        drawn.emplace_back();
        window.present();
        // Counted after the present, when the newest frame may still be waiting; a second one
        // would mean that the present didn't hold back for the frame before.
        mostWaiting = std::max<std::size_t>(
            mostWaiting, std::ranges::count_if(drawn, [](const GlFence& fence) { return !fence.isPassed(); }));
    }
    EXPECT_LE(mostWaiting, 1U);
}

TEST(Settings, TheEnvironmentOverridesTheFile) {
    const TemporaryFolder folder;
    // Packs the awkward cases together: a comment, a blank line, spaces around the first "=",
    // further "=" inside the value, and a trailing space with a carriage return.
    writeFile(folder / "settings", "# a comment\n\nkey = a=b== \r\naddress=file\n");
    const EnvironmentVariable address("BRACKMOOR_ADDRESS", "environment");

    const auto settings = Settings::load(folder / "settings");
    EXPECT_EQ(settings.get("key"), "a=b==");
    EXPECT_EQ(settings.get("address"), "environment");
    EXPECT_EQ(settings.get("absent"), "");
}

/// A start that fails says why in one line, before the application is made.
class BadStart : public Test {
protected:
    // Runs the whole start with the given arguments and expects a nonzero exit code. The cause
    // becomes part of a regular expression, so special characters in it would need escaping.
    void expectRefusal(std::vector<const char*> arguments, const std::string& cause) {
        arguments.insert(arguments.begin(), {"brackmoor", "--offline"});
        // Keeps the start away from the user's own data folder.
        const EnvironmentVariable dataHome("XDG_DATA_HOME", mFolder.getPath());
        internal::CaptureStderr();
        const int exitCode = runOnDesktop(static_cast<int>(arguments.size()), arguments.data(),
                                          []() -> Ref<Object> { fail("The application was made"); });
        // The pattern must match all of the captured output, so a second line or any stray message
        // fails the test too.
        EXPECT_THAT(internal::GetCapturedStderr(), MatchesRegex("brackmoor: [^\n]*" + cause + "[^\n]*\n"));
        EXPECT_NE(exitCode, 0);
    }

    TemporaryFolder mFolder;
};

TEST_F(BadStart, UnknownOptions) {
    expectRefusal({"--frobnicate"}, "--frobnicate");
    expectRefusal({"--device", "toaster"}, "toaster");
    expectRefusal({"--scale", "3"}, "--scale");
}

TEST_F(BadStart, CorruptSettings) {
    // The second line has no "=", and the refusal must name the file and that line.
    writeFile(mFolder / "settings", "api_key = 1\nhunter2\n");
    const EnvironmentVariable settings("BRACKMOOR_SETTINGS", mFolder / "settings");
    expectRefusal({"--scale", "1"}, "settings, line 2");
}

TEST_F(BadStart, NoOpenGl) {
    // The arguments are valid here, so the start gets as far as asking for OpenGL, which SDL's
    // dummy driver doesn't provide.
    const EnvironmentVariable noDisplay("SDL_VIDEODRIVER", "dummy");
    expectRefusal({"--scale", "1"}, "OpenGL");
}

}  // namespace
}  // namespace brackmoor
