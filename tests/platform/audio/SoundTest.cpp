/*
 * Plays a one-second sound on channels that advance with the runtime's steps, with and without an
 * audio device, and mixes one voice directly. Completions go to the log, which tells both whether
 * and in what order channels ended.
 */
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/Speaker.h"
#include "platform/audio/Voice.h"
#include "support/EnvironmentVariable.h"
#include "support/RuntimeTest.h"
#include "support/WaveFile.h"

namespace brackmoor {
namespace {

using namespace testing;

class SoundTest : public RuntimeTest {
protected:
    /// One second: silence, then half the full level.
    SoundTest() {
        std::vector<std::int16_t> samples(Voice::RATE / 2, 0);
        samples.resize(Voice::RATE, 16384);
        writeWaveFile(mFolder / "step.mp3", samples, Voice::RATE);
    }

    // Gives 1000 if the channel never completes.
    int countFramesToCompletion(const Ref<SoundChannel>& channel) {
        mLog.clear();
        channel->addEventListener(Event::COMPLETE, logs("complete"));
        int frames = 0;
        for (; mLog.empty() && frames < 1000; ++frames) step();
        return frames;
    }

    // Initialized before the constructor's body writes the file, so making a Sound must not need
    // the file yet.
    Ref<Sound> mSound = make<Sound>(mFolder / "step.mp3");
};

TEST_F(SoundTest, CompletesInGameTimeWithoutADevice) {
    const EnvironmentVariable noDevice("SDL_AUDIODRIVER", "no-such-driver");
    const Speaker speaker;
    EXPECT_FALSE(Speaker::isOn());

    EXPECT_EQ(mSound->getLength(), 1000);
    EXPECT_NEAR(countFramesToCompletion(mSound->play()), 60, 1);
    EXPECT_NEAR(countFramesToCompletion(mSound->play(0, -1)), 60, 1);
    // Each run starts at the offset: three of 500 ms make 1.5 s, or 90 frames.
    EXPECT_NEAR(countFramesToCompletion(mSound->play(500, 3)), 90, 1);
    EXPECT_EQ(countFramesToCompletion(mSound->play(5000)), 1);
}

TEST_F(SoundTest, AStoppedChannelKeepsItsPositionAndNeverCompletes) {
    const EnvironmentVariable dummyDevice("SDL_AUDIODRIVER", "dummy");
    const Speaker speaker;
    const auto stopped = mSound->play(100);
    stopped->addEventListener(Event::COMPLETE, logs("stopped"));
    mSound->play()->addEventListener(Event::COMPLETE, logs("overlapping"));
    mSound.reset();

    step(30);
    stopped->stop();
    step(60);
    // 100 ms at the start plus 30 frames of 1000/60 ms make 600.
    EXPECT_NEAR(stopped->getPosition(), 600, 0.01);
    EXPECT_THAT(mLog, ElementsAre("overlapping"));
}

TEST_F(SoundTest, ThereIsNoChannelWhenAllAreBusyOrTheFileIsCorrupt) {
    writeFile(mFolder / "noise.mp3", "not a sound at all");
    const auto corrupt = make<Sound>(mFolder / "noise.mp3");
    EXPECT_FALSE(corrupt->play());
    // The second attempt must add no second line to the trace.
    EXPECT_FALSE(corrupt->play());
    EXPECT_THAT(mTrace, ElementsAre(HasSubstr("noise.mp3")));

    for (int count = 0; count < SoundChannel::MAX_CHANNELS; ++count) ASSERT_TRUE(mSound->play());
    EXPECT_FALSE(mSound->play());
    // One frame more than the sound's 60, so that the channels are free again.
    step(61);
    EXPECT_TRUE(mSound->play());
}

TEST_F(SoundTest, AVoiceAddsItsRunsFromTheOffsetAtItsLevel) {
    Voice voice(mSound->getFile(), 500, 2, 0.5);
    std::vector<float> mix(Voice::RATE * Voice::CHANNELS * 3 / 4, 0.125F);
    voice.addTo(mix);
    // Half level at half volume adds 0.25 to the 0.125 already there. A second run from the silent
    // beginning would leave 0.125 in places.
    EXPECT_THAT(mix, Each(FloatNear(0.375F, 0.001F)));

    voice.setVolume(1);
    std::ranges::fill(mix, 0.0F);
    voice.addTo(mix);
    EXPECT_NEAR(mix.front(), 0.5, 0.001);
    // The two runs last 1 s and the first mix took 0.75 s, so the remaining 0.25 s fills only a
    // third of this one.
    EXPECT_EQ(mix.back(), 0);
    EXPECT_TRUE(voice.hasEnded());
}

}  // namespace
}  // namespace brackmoor
