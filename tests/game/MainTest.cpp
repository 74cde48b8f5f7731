/*
 * Runs the whole game in the test's process and checks what surrounds the play: the start, the
 * background, pauses, the back key, the registry of managers and a reboot. Tests about the start
 * hold on to what launch() returns and follow the start-up view from there, while the others go on
 * from game(), mostly after a second's wait that brings them to the title. Much of the state they
 * read is static, in InstanceMng, Main and Root, so it is reached without going through the
 * driver.
 */
#include <cmath>

#include "drive/Battles.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/MainGame.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "platform/core/Trace.h"
#include "platform/runtime/ExpansionFiles.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Files.h"
#include "platform/tween/Tweens.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using Smoke = GameTest;
using MainTest = GameTest;

TEST_F(Smoke, TheGameBootsToAPlayableTitle) {
    launch().until("StartupView");
    // The start-up view comes before the root is initialized, so this has to be read before the
    // driver moves on to the title.
    EXPECT_FALSE(Root::mRootInitialized);

    game().until("menuScreen", 1);
    game().locate("TID_GEN_PLAY");
    EXPECT_TRUE(InstanceMng::getApplication()->isGamePlayable());
    EXPECT_TRUE(isVisible("internet_off"));
    EXPECT_FALSE(isVisible("StartupView"));
    EXPECT_FALSE(Root::assets()->getXml("texts"));
    EXPECT_THAT(readFile(Runtime::get().getStorageFolder() / "analytics.log"), testing::HasSubstr("page menuScreen"));
}

// After a long frame the game's time makes up for it in steps taken at once, with no time passing on the clock between
// them; the full percentage is still seen for the whole pause before the title opens.
TEST_F(MainTest, TheFullPercentageIsSeenForTheWholePauseAfterALongFrame) {
    auto& driver = launch();
    driver.until([] { return isVisible("StartupView") && !Root::assets()->isLoading(); }, "the full percentage");
    // Plays the long frame's catch-up: the tweens move on by the whole pause at once while the
    // clock stands still. A pause measured by tweens would end here, and the checks below would
    // fail.
    Tweens::advance(Root::STARTUP_HOLD_SECONDS);

    // The frame in which the load completed was the pause's first.
    const int pauseFrames = static_cast<int>(std::lround(Root::STARTUP_HOLD_SECONDS / Runtime::FRAME_SECONDS));
    // With the load's own frame this makes pauseFrames - 1 frames, one short of the full pause, so
    // the view must still be there. The single step after the checks completes the pause and opens
    // the title.
    driver.step(pauseFrames - 2);
    EXPECT_TRUE(isVisible("StartupView"));
    EXPECT_FALSE(InstanceMng::getCurrentScreen());
    driver.step();
    EXPECT_FALSE(isVisible("StartupView"));
    EXPECT_EQ(InstanceMng::getCurrentScreen()->getScreenName(), "menuScreen");
}

// The store's download needs the build's key, which must not end up in a log any more than the backend's.
TEST_F(MainTest, AProductionBuildWaitsForItsExpansionFilesAndKeepsItsKeysToItself) {
    ExpansionFiles::simulateAbsence();
    auto& driver = launch();
    auto traced = std::make_shared<std::string>();
    // Setting a sink hands back the one before it, so an empty sink is set for a moment just to
    // get hold of the journal. The sink set next passes each line on to it.
    const TraceSink journal = setTraceSink({});
    // The sink shares ownership of the text, so it can still write safely if an exception leaves
    // the test before the journal is put back.
    setTraceSink([traced, journal](std::string_view line) {
        traced->append(line).append("\n");
        journal(line);
    });
    // Time alone must not open the title: after two seconds the download is still running and the
    // start-up view stays. Only the simulated completion below lets the game go on.
    driver.wait(2);
    const auto application = as<MainGame>(InstanceMng::getApplication());
    EXPECT_TRUE(application->getExpansionFiles()->isDownloading());
    EXPECT_FALSE(application->isGamePlayable());
    EXPECT_TRUE(isVisible("StartupView"));
    EXPECT_FALSE(InstanceMng::getCurrentScreen());

    application->getExpansionFiles()->simulateState(ExpansionFiles::State::Completed);
    driver.until("menuScreen");
    driver.wait(4);
    EXPECT_TRUE(application->isGamePlayable());
    driver.locate("TID_GEN_PLAY");
    setTraceSink(journal);

    const auto& settings = Runtime::get().getSettings();
    // Both places where a key could show up are searched together: the traced lines and the
    // analytics log on disk.
    const std::string told = *traced + readFile(Runtime::get().getStorageFolder() / "analytics.log");
    for (const auto* key : {"expansion_download_key", "web_analytics_account", "session_analytics_key", "api_key",
                            "api_key_development", "secret_key"}) {
        // Without a real value of some length, the search on the next line would prove nothing
        // about the key.
        ASSERT_GE(settings.get(key).size(), 8U) << key;
        EXPECT_THAT(told, testing::Not(testing::HasSubstr(settings.get(key)))) << key;
    }
}

TEST_F(MainTest, InTheBackgroundNothingMovesAndTheMusicWaits) {
    game().wait(1);
    auto& sounds = SoundManager::getInstance();
    const auto track = sounds.getLastMusic();
    ASSERT_TRUE(sounds.isSoundPlaying(track));

    game().getRuntime().setActive(false);
    // Read after the game has gone to the background, so it is the position at which the music
    // stopped and must stay exactly equal through the five seconds.
    const double position = sounds.getSoundPosition(track);
    game().wait(5);
    EXPECT_TRUE(sounds.isSoundPaused(track));
    EXPECT_EQ(sounds.getSoundPosition(track), position);

    game().getRuntime().setActive(true);
    game().wait(1);
    // Positions are in milliseconds: one second after the return the track has moved on by about
    // 1000, so it resumes where it stopped and does not skip the five seconds away.
    EXPECT_NEAR(sounds.getSoundPosition(track), position + 1000, 50);
}

// The flag is cleared by hand during the absence, so finding it set right after the return shows
// that the return took the path for a long absence. The limit itself still counts as short: 30 s
// leaves the flag alone, 30.002 s sets it.
TEST_F(MainTest, OnlyALongAbsenceChecksTheVersionAgain) {
    const auto isCheckedAfter = [&](double seconds) {
        game().wait(1);
        game().getRuntime().setActive(false);
        Main::smGamePlayable = false;
        Clock::advance(seconds);
        game().getRuntime().setActive(true);
        return Main::smGamePlayable;
    };
    EXPECT_FALSE(isCheckedAfter(30));
    EXPECT_TRUE(isCheckedAfter(30.002));
}

TEST_F(MainTest, TheBackKeyWaitsForLoadsAndThenQuitsFromTheTitle) {
    game().wait(1);
    const auto screen = InstanceMng::getCurrentScreen();
    screen->addResourcesFolderByName("shared");
    // Starts a load that is still under way when the key is pressed on the next line; that press
    // is dropped, not kept for later, as the exit is still not requested.
    screen->loadAssets({});
    game().getRuntime().pressBackKey();
    EXPECT_FALSE(game().getRuntime().isExitRequested());

    game().wait(1);
    game().getRuntime().pressBackKey();
    EXPECT_TRUE(game().getRuntime().isExitRequested());
}

// A pause holds the timeline, yet the lives go on coming back.
TEST_F(MainTest, APauseStopsTheTimelineButNotTheLives) {
    game().wait(1);
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    const int lives = owner->getLives();
    owner->setLives(lives - 1);
    // The life was lost a day ago, 86,400,000 ms, which is long enough for it to be due as soon as
    // the game looks at the clock.
    owner->setLostLifeTimeMS(Clock::now() - 1000 * 60 * 60 * 24);
    int calls = 0;
    delayedCall(0.1, [&] { ++calls; });
    Main::pauseGame(true);
    game().wait(1);
    EXPECT_EQ(owner->getLives(), lives);
    // The call was due after 0.1 s and a whole second has passed, so only the pause holds it back.
    // Once the pause ends it comes late, but exactly once.
    EXPECT_EQ(calls, 0);

    Main::pauseGame(false);
    game().wait(1);
    EXPECT_EQ(calls, 1);
}

// The on-demand rules and their managers arrive with the first map and stay for the rest of the run.
TEST_F(MainTest, TheRegistryFillsInPhasesAndKeepsWhatItHolds) {
    game().wait(1);
    EXPECT_TRUE(InstanceMng::getConfigDefMng() && InstanceMng::getResourceDefMng() && InstanceMng::getFacebookPlugin());
    // Joined with "or", so a single manager that arrives too early fails the check.
    EXPECT_FALSE(InstanceMng::getFactionsDefMng() || InstanceMng::getAbilitiesMng() || InstanceMng::getSoundFXMng());
    EXPECT_FALSE(InstanceMng::getBattleEngine());
    EXPECT_FALSE(InstanceMng::getDownloaderMng());

    game().tap("TID_GEN_PLAY");
    game().until("mapScreen");
    const auto factions = InstanceMng::getFactionsDefMng();
    const auto sounds = InstanceMng::getSoundFXMng();
    ASSERT_TRUE(factions && sounds && InstanceMng::getComicsMng() && InstanceMng::getDailyRewardsDefMng());
    EXPECT_FALSE(InstanceMng::getBattleEngine());

    drive::enterBattle(game(), "level_01");
    EXPECT_TRUE(InstanceMng::getBattleEngine());
    // The same objects as on the map, not equal copies: entering a battle adds the engine and must
    // not build the earlier managers again, as others may hold references to them.
    EXPECT_EQ(InstanceMng::getFactionsDefMng(), factions);
    EXPECT_EQ(InstanceMng::getSoundFXMng(), sounds);
    EXPECT_FALSE(InstanceMng::getDownloaderMng());
}

// A later request moves the end; the background never strays a whole unit from its place.
TEST_F(MainTest, AShakeLastsUntilTheLatestRequestRunsOut) {
    drive::enterBattle(game(), "level_01");
    const auto background = InstanceMng::getCurrentScreen()->getBG();
    const auto application = InstanceMng::getApplication();
    application->requestScreenShake(1);
    double lastMove = 0;
    Point place = background->getPosition();
    for (int frame = 1; frame <= 2 * Runtime::FRAMES_PER_SECOND; ++frame) {
        // The second request comes at 0.5 s and asks for one second, so the shake ends at 0.5 + 1
        // = 1.5 s. If the durations were added up it would end at 2 s, which the loop is long
        // enough to notice.
        if (frame == Runtime::FRAMES_PER_SECOND / 2) application->requestScreenShake(1);
        game().step();
        // Compares with the frame before, not with the place of rest, so lastMove ends as the time
        // of the last frame in which the background moved.
        if (background->getPosition() != place) lastMove = frame * Runtime::FRAME_SECONDS;
        place = background->getPosition();
        ASSERT_LT(std::abs(place.x), 1);
        ASSERT_LT(std::abs(place.y), 1);
    }
    EXPECT_NEAR(lastMove, 1.5, 0.1);
}

TEST_F(MainTest, ARebootComesBackToANewTitle) {
    game().wait(1);
    const auto objects = Object::getLiveCount();
    // A weak reference does not keep the old screen alive. If it still leads to a screen after the
    // reboot, something else has held on to it.
    const Weak<Screen> before = InstanceMng::getCurrentScreen();

    InstanceMng::getApplication()->rebootApp();
    game().until("menuScreen");
    game().wait(1);
    EXPECT_FALSE(before);
    // Both counts are taken a second into the title, so they compare like with like; a higher one
    // means that the reboot left objects behind.
    EXPECT_LE(Object::getLiveCount(), objects);
    game().locate("TID_GEN_PLAY");
}

}  // namespace
}  // namespace brackmoor
