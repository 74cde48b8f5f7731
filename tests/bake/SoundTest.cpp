/*
 * Checks the sound language from script to result: a score by the notes it yields, effects by the
 * peak of their decoded MP3.
 */
#include <gmock/gmock.h>
#include <sndfile.hh>

#include "bake/core/Files.h"
#include "bake/sound/Effects.h"
#include "bake/sound/Score.h"

namespace brackmoor::bake {
namespace {

TEST(BakeScore, PlaysPhrasesAgainstTheChordsOfEachSection) {
    const auto score = readScore(parseScript("test.score", R"(
score audio tempo=120 beats=2
part bass tuba from=A1
phrase rise C#4/.5 - ^12 Bb3/1 |
section Dm,G7
  bass 1/.5 3            ; repeats under the second chord
section F F tempo=60 shift=1
  bass rise ^0 */2
)"));
    // Starts are in seconds, so this counts quarter seconds: at tempo 120, /.5 lasts one. Chord
    // tones are the first from A1 (33) up, so D is 38 and F 41. The second section adds its shift:
    // C#4 is 61 + 1 = 62, and Bb3 under ^12 is 58 + 12 + 1 = 71.
    std::vector<std::pair<int, int>> quartersAndKeys;
    for (const Note& note : score.performance.notes) quartersAndKeys.emplace_back(note.start * 4, note.key);
    const std::vector<std::pair<int, int>> expected{{0, 38}, {1, 41},  {2, 43},  {3, 47}, {4, 62},
                                                    {8, 71}, {12, 42}, {12, 34}, {12, 37}};
    EXPECT_EQ(quartersAndKeys, expected);
}

TEST(BakeSound, EffectsReachTheirLevelAndNeverClip) {
    Effects effects;
    effects.read(parseScript("test.sounds", R"(
folder audio
sound faint level=-20
  sine pitch=1000 length=.5 gain=.001
sound blast level=-6
  noise decay=.02 drive=4 times=5 every=.05 gain=50
)"));
    // Measured after decoding, as MP3 coding can push peaks above those of the samples it was
    // given.
    const auto decodedPeak = [&](const Effect& effect) {
        const ScratchFolder scratch;
        writeFile(scratch.getPath() / "sound.mp3", effects.render(effect).toMp3());
        SndfileHandle file(scratch.getPath() / "sound.mp3");
        Samples samples(static_cast<std::size_t>(file.frames()));
        file.read(samples.data(), file.frames());
        return findPeak(samples);
    };
    // The level is a root mean square, whatever the gain: -20 dB is 0.1, and a sine peaks at √2
    // times that, 0.141.
    EXPECT_NEAR(decodedPeak(effects.getAll()[0]), 0.141, 0.02);
    EXPECT_THAT(decodedPeak(effects.getAll()[1]), testing::AllOf(testing::Gt(0.6), testing::Lt(1)));
}

}  // namespace
}  // namespace brackmoor::bake
