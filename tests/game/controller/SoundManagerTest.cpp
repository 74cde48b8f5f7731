/*
 * Checks the sound manager inside the running game, by counting the channels that play and asking
 * for the output volume of single sounds. The soundtrack normally holds one of those channels, so
 * a count of 1 means music alone and 2 means music with one effect. Waits are derived from the
 * real length of each sound, which keeps the tests right when an asset changes.
 */
#include <functional>
#include <vector>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/runtime/Runtime.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

class SoundManagerTest : public GameTest {
protected:
    // Lets the game run for a second first, so that the tests find a soundtrack already playing.
    void SetUp() override { game().wait(1); }

    // The length comes in milliseconds, while game().wait() takes seconds.
    static double lengthOf(const std::string& name) { return Root::assets()->getSound(name)->getLength() / 1000; }
    void click(int loops = 0) { sounds.playSound(Constants::SOUND_CLICK, SoundManager::TYPE_SFX, 0.5, 0, loops); }

    SoundManager& sounds = SoundManager::getInstance();
};

TEST_F(SoundManagerTest, AnEffectPilesUpEighteenTimesAtMost) {
    // Silences the soundtrack too, so the counts below are of clicks alone.
    sounds.stopAll();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 25; ++i) click();
        EXPECT_EQ(SoundChannel::getNumPlaying(), round == 0 ? 18 : 17) << "only the very first play is not counted";
        EXPECT_EQ(sounds.getSoundOutputVolume(Constants::SOUND_CLICK), 0.125);
        game().wait(lengthOf(Constants::SOUND_CLICK) + 0.1);
    }
}

TEST_F(SoundManagerTest, AnEndlessEffectGoesOnUntilEffectsAreSwitchedOff) {
    click(SoundManager::ENDLESS);
    // A single play would be long over after five lengths, so the second channel shows that the
    // effect repeats.
    game().wait(5 * lengthOf(Constants::SOUND_CLICK));
    EXPECT_EQ(SoundChannel::getNumPlaying(), 2);

    sounds.setSfxOn(false);
    click();
    EXPECT_EQ(SoundChannel::getNumPlaying(), 1) << "the music";
}

TEST_F(SoundManagerTest, TheFadeInOutlastsAScreenSwitch) {
    const auto track = sounds.getLastMusic();
    // The low volume proves that the fade-in is still running when the screen changes.
    EXPECT_LT(sounds.getSoundOutputVolume(track), 0.2);
    InstanceMng::getCurrentScreen()->dispatchEventWith(Navigation::GO_TO_MENU, true);
    game().wait(10);
    EXPECT_EQ(sounds.getSoundOutputVolume(track), 0.5);
}

// Whether the player switched the music off for a while or the game was in the background.
TEST_F(SoundManagerTest, AResumedTrackIsFollowedByTheNext) {
    // Both ways to pause take true for off, so the loop below can treat them alike.
    const std::vector<std::function<void(bool)>> pauses{
        [&](bool off) { sounds.setMusicOn(!off); },
        [&](bool off) { game().getRuntime().setActive(!off); },
    };
    for (const auto& pause : pauses) {
        const auto first = sounds.getLastMusic();
        pause(true);
        game().wait(1);
        EXPECT_EQ(SoundChannel::getNumPlaying(), 0);
        pause(false);
        EXPECT_EQ(sounds.getLastMusic(), first);
        EXPECT_EQ(SoundChannel::getNumPlaying(), 1);

        // The track had begun before this wait, so its full length and a second more surely takes
        // it past its end. The next one must then be playing, and the finished one unloaded.
        game().wait(lengthOf(first) + 1);
        EXPECT_NE(sounds.getLastMusic(), first);
        EXPECT_EQ(SoundChannel::getNumPlaying(), 1);
        EXPECT_FALSE(Root::assets()->hasSound(first));
    }
}

TEST_F(SoundManagerTest, OnlyWhatIsLoadedPlaysAndItKeepsTheKindOfItsFirstPlay) {
    const auto track = sounds.getLastMusic();
    sounds.playSound("no_such_tune", SoundManager::TYPE_MUSIC);
    EXPECT_EQ(sounds.getLastMusic(), track);
    EXPECT_FALSE(sounds.isSoundPlaying("no_such_tune"));
    EXPECT_THAT(game().takeProblems(), testing::ElementsAre("Missing sound no_such_tune"));

    // This first play makes the click an effect. Asking for it as music later changes neither its
    // kind nor the current track.
    click();
    sounds.setSfxOn(false);
    sounds.playSound(Constants::SOUND_CLICK, SoundManager::TYPE_MUSIC);
    EXPECT_EQ(sounds.getLastMusic(), track) << "still an effect, and effects are off";
    EXPECT_EQ(SoundChannel::getNumPlaying(), 1);
}

TEST_F(SoundManagerTest, MusicThatFallsDueInTheBackgroundWaitsForThePlayer) {
    game().getRuntime().setActive(false);
    // Calls for the next track while the game is inactive. It must stay silent until the game is
    // active again.
    sounds.loadTracklistNextSong();
    game().wait(1);
    EXPECT_EQ(SoundChannel::getNumPlaying(), 0);

    game().getRuntime().setActive(true);
    EXPECT_EQ(SoundChannel::getNumPlaying(), 1);
}

TEST_F(SoundManagerTest, SwitchingMusicOnRestartsASoundtrackThatWasStoppedMeanwhile) {
    sounds.setMusicOn(false);
    // Leaves no paused track to resume, so switching the music on has to start one.
    sounds.stopAll(true);
    sounds.setMusicOn(true);
    game().wait(1);
    EXPECT_EQ(SoundChannel::getNumPlaying(), 1);
}

}  // namespace
}  // namespace brackmoor
