/*
 * Plays the map screen in a running game: the tests set the owner's progress, open the map, then
 * swipe, tap or press the back key, and read the camera depth, the level markers and the loaded
 * textures. Progress has to be written before the map is entered, because it decides where the
 * camera starts. Camera and textures are reached through Main and Root, so a gesture is judged by
 * comparing them before and after it. DamagedMapTest repeats visits with three asset files spoilt,
 * and MapStarsTest supplies best scores through the gateway of an online game.
 */
#include <fmt/format.h>

#include "drive/SceneSearch.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Navigation.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/map/MapCamera.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/map/LevelItemContainer.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Environment.h"
#include "platform/scene3d/View3D.h"
#include "platform/storage/Files.h"
#include "support/GameTest.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;
using namespace testing;

struct MapScreenTest : GameTest {
    static Ref<UserData> owner() { return InstanceMng::getUserDataMng()->getOwnerUserData(); }
    static double cameraDepth() { return Main::mScene3DView->getCamera().position.z; }
    static Ref<LevelItemContainer> marker(std::string_view sku) {
        return as<LevelItemContainer>(drive::findInScene(sku));
    }

    // Lists the indices of the maps whose picture is loaded, in catalogue order and with a space
    // after each, which is why the expected strings end in a space.
    static std::string texturedMaps() {
        std::string indices;
        for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
            if (Root::assets()->hasTexture(map.getSku())) indices += fmt::format("{} ", map.getIndex());
        }
        return indices;
    }

    void go(std::string_view navigation, std::string_view screen) {
        // Waits for loading to end before asking, because a screen switch requested while assets
        // load is dropped and the wait for the new screen would then never succeed.
        game().until([] { return !Root::assets()->isLoading(); });
        InstanceMng::getCurrentScreen()->dispatchEventWith(navigation, true);
        game().until(screen);
        game().wait(2);
    }

    void openMapAt(const std::string& levelSku, const std::string& lastPlayed = "") {
        // Brings the game up first, since owner() needs its user data.
        game();
        owner()->setCurrentLevelSku(levelSku);
        owner()->setLastLevelPlayed(lastPlayed);
        // Marks the comics of every map as read, so that no unread one comes between the request
        // and the map.
        for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) owner()->addComicRead(map.getSku());
        go(Navigation::GO_TO_MAP, "mapScreen");
    }

    // Drags the finger 500 down the screen, which moves the camera forward to greater depths. The
    // second after each drag gives the glide time to run.
    void swipeForward(int times) {
        for (int i = 0; i < times; ++i) {
            game().drag({60, 200}, {60, 700});
            game().wait(1);
        }
    }
};

TEST_F(MapScreenTest, OpensOnTheCurrentLevelWithOnlyTheNearbyMapsTextured) {
    openMapAt("level_45");
    EXPECT_EQ(KDMapScreen::current()->getCurrentLevelItem()->getName(), "level_45");
    // The camera stops 400 short of the marker it is centred on.
    EXPECT_EQ(cameraDepth(), marker("level_45")->getScenePosition().z - 400);
    // Textures are kept for the current map and up to two on either side: 3 to 7 around map 5. At
    // the ends the window is cut, as the tests below show with 1 to 3 and 10 to 12.
    EXPECT_EQ(texturedMaps(), "3 4 5 6 7 ");
    EXPECT_TRUE(marker("level_21")->isPlayable());
    EXPECT_FALSE(marker("level_46")->isPlayable());
}

TEST_F(MapScreenTest, ScrollingToTheFrontierStreamsMapsAndIsNeverThrownBack) {
    // The last level played lies far behind the current one, which leaves a long way to scroll
    // through before the frontier.
    openMapAt("level_115", "level_02");
    for (int swipe = 0; swipe < 40; ++swipe) {
        const double before = cameraDepth();
        swipeForward(1);
        // Equality is allowed because the camera stands still once it has reached the frontier;
        // only a move backwards is wrong.
        ASSERT_GE(cameraDepth(), before);
    }
    EXPECT_LE(cameraDepth(), 913 * 12);
    EXPECT_EQ(texturedMaps(), "10 11 12 ");
}

TEST_F(MapScreenTest, ADoubleTapOnTheGroundReturnsToTheCurrentLevel) {
    openMapAt("level_05");
    const double home = cameraDepth();
    swipeForward(12);
    // Makes sure that the swipes went far enough for the first map to lose its texture; otherwise
    // the last check would not show that the return loads it again.
    ASSERT_FALSE(Root::assets()->hasTexture("map_01"));

    game().doubleTap({60, 400});
    game().wait(1);
    EXPECT_EQ(cameraDepth(), home);
    EXPECT_EQ(texturedMaps(), "1 2 3 ");
}

TEST_F(MapScreenTest, APopupStopsTheGlideForGood) {
    openMapAt("level_45");
    game().drag({60, 200}, {60, 700});
    ASSERT_TRUE(KDMapScreen::current()->isMapScrolling());

    const auto popups = InstanceMng::getPopupMng();
    // The popup is opened through its manager and not by a tap, so that no touch on the map can be
    // what ends the glide.
    popups->openPlayLevelPopup("level_45");
    game().until([&] { return popups->getPopupShown() != nullptr; }, "the popup");
    // The depth is taken once the popup is shown. It must still hold two seconds after closing, so
    // the glide is cancelled and not merely paused.
    const double stopped = cameraDepth();
    EXPECT_FALSE(KDMapScreen::current()->isMapScrolling());
    popups->closePopupShown();
    game().wait(2);
    EXPECT_EQ(cameraDepth(), stopped);
}

TEST_F(MapScreenTest, AStoredLevelThatDoesNotExistStillLeavesOneToPlay) {
    openMapAt("level_999");
    // A stored level past the end falls back to level_120, the last one, so the map still has a
    // current marker.
    EXPECT_EQ(KDMapScreen::current()->getCurrentLevelItem()->getName(), "level_120");
    game().locate("level_120");
}

TEST_F(MapScreenTest, EveryLevelCanBeTouchedOnceTheCameraHasCentredOnIt) {
    openMapAt("level_121");
    for (int level = 1; level <= 120; ++level) {
        const auto sku = numberedSku("level_", level);
        // The plane that holds the level is made active before its marker is looked up and centred
        // on.
        KDMapScreen::current()->setMapPlaneAsActive(InstanceMng::getMapsDefMng()->getMapIndexByLevelIndex(level));
        // Both ways of centring are tried for each level, as they may leave the camera at
        // different depths; the message prints the depth to tell them apart.
        for (const auto centre : {&MapCamera::centerOnCurrentLevel, &MapCamera::centerOnLastLevelPlayed}) {
            centre(marker(sku)->getScenePosition().z);
            // One frame has to pass before the touch point is sought, so that the new camera
            // position is in effect.
            game().step();
            EXPECT_TRUE(drive::findTouchPoint(marker(sku))) << sku << " from " << cameraDepth();
        }
    }
}

TEST_F(MapScreenTest, TheTopBarLeadsNowhereUntilTheTutorialIsOverAndToTheShopOnlyOnline) {
    // Taps the button, waits for the refusal text with 5 filled in as its parameter, and checks
    // that the map is still the current screen.
    const auto expectRefusal = [this](std::string_view button, std::string_view messageId) {
        game().tap(button);
        game().until(TextManager::replaceParameters(messageId, {5}));
        EXPECT_TRUE(KDMapScreen::current());
    };
    openMapAt("level_04");
    expectRefusal("TID_GEN_MENU_SHOP", "TID_SHOP_LOCKED");
    expectRefusal("deckbuilder_map_icon", "TID_DECKBUILDER_LOCKED");
    expectRefusal("TID_GEN_MENU_PVP", "TID_PVP_LOCKED");

    // Progress changes while the map stays open, so the locks must be judged at the tap and not
    // when the screen was built. At level_05 the deck builder opens, and the shop now fails only
    // for want of a connection.
    owner()->setCurrentLevelSku("level_05");
    expectRefusal("shop_map_icon", "TID_CONNECTION_REQUIRED");
    game().tap("TID_GEN_MENU_DECK");
    game().until("KDDeckBuilderScreen");
}

// A popup on the map is closed by its own buttons; the back key leaves the map only when none is shown.
TEST_F(MapScreenTest, TheBackKeyLeavesForTheTitleButNotPastAPopup) {
    openMapAt("level_12");
    for (const auto& [opener, popup] : {std::pair{"level_12", "KDPopupPlayLevel"}, {"KDLivesVisor", "PopupLives"}}) {
        game().tap(opener);
        game().until(popup);
        game().wait(1);
        game().pressBackKey();
        game().wait(2);
        EXPECT_TRUE(isVisible(popup));
        EXPECT_TRUE(KDMapScreen::current()) << popup;
        game().tap(fmt::format("{}>close_button_up", popup));
        game().until([] { return !InstanceMng::getPopupMng()->getPopupShown(); }, "the popup to close");
        game().wait(1);
    }
    game().pressBackKey();
    game().until("menuScreen");
}

/// Runs on links to the baked assets, in which the second map's layout, the first map's picture and the model of the
/// first levels are either missing or, if the parameter says so, garbage.
struct DamagedMapTest : MapScreenTest, WithParamInterface<bool> {
    void SetUp() override {
        const auto baked = Environment::discover({.storage = mFolder.getPath()}).applicationFolder;
        const auto assets = mFolder.getPath() / "assets";
        fs::create_directory(assets);
        // A recursive walk yields a folder before its contents, so the target folder exists by the
        // time its files are linked.
        for (const auto& entry : fs::recursive_directory_iterator(baked)) {
            const auto copy = assets / entry.path().lexically_relative(baked);
            const auto name = copy.filename();
            if (entry.is_directory()) {
                fs::create_directory(copy);
            } else if (name != "map_02.xml" && name != "map_01.jpg" && name != "destroy.obj") {
                fs::create_symlink(entry, copy);
            } else if (GetParam()) {
                // No link was made for this name, so the garbage goes into a new file in the
                // temporary folder; writing through a link would overwrite the baked asset.
                writeFile(copy, "<f 1 2 garbage");
            }
        }
        launch({.assets = assets}).until("menuScreen");
    }

    TemporaryFolder mFolder;
};

TEST_P(DamagedMapTest, WhatIsLostIsReportedAndTheRestCanBePlayed) {
    openMapAt("level_02");
    game().draw();
    // A garbled file is expected to give the same message as an absent one, so a single list
    // serves both parameter values, and any further problem fails the test.
    EXPECT_THAT(game().takeProblems(),
                UnorderedElementsAre("Missing layout map_02.xml", "Missing model destroy", "Missing texture map_01"));

    game().tap("level_02");
    game().until("KDPopupPlayLevel");
}

TEST_P(DamagedMapTest, APlayerWhoseOwnMapHasNoLayoutCanStillLeave) {
    // level_12 lies on the second map, the one whose layout is lost. Other problems may be
    // reported too, so only this message is required.
    openMapAt("level_12");
    EXPECT_THAT(game().takeProblems(), Contains("Missing layout map_02.xml"));

    game().pressBackKey();
    game().until("menuScreen");
}

INSTANTIATE_TEST_SUITE_P(, DamagedMapTest, Bool(), [](const auto& info) { return info.param ? "Broken" : "Missing"; });

TEST_F(MapScreenTest, AVisitLeavesNothingBehind) {
    openMapAt("level_12");
    go(Navigation::GO_TO_MENU, "menuScreen");
    // Counted after a first visit, so that whatever the game keeps from it is already part of the
    // baseline.
    const auto objects = Object::getLiveCount();
    const auto textures = Texture::getLiveCount();

    go(Navigation::GO_TO_MAP, "mapScreen");
    swipeForward(6);
    go(Navigation::GO_TO_MENU, "menuScreen");
    EXPECT_LE(Object::getLiveCount(), objects);  // the music's fade may have ended meanwhile
    EXPECT_EQ(Texture::getLiveCount(), textures);
}

using MapStarsTest = OnlineGameTest;

// The best scores come from the backend; each threshold reached earns a star, and a level not yet reached shows none.
TEST_F(MapStarsTest, AReachedLevelShowsAStarForEachThresholdOfItsBestScore) {
    // The score is a function of the level's definition, so the cases sit exactly on a threshold
    // or one point below it whatever the rules say. Level 9 has a full score but lies beyond the
    // current level_08, and so must show no star.
    struct Case {
        int level;
        int (*score)(const LevelDef&);
        int stars;
    };
    const std::vector<Case> cases = {
        {2, [](const LevelDef& level) { return level.getMinScore() - 1; }, 0},
        {3, [](const LevelDef& level) { return level.getMinScore(); }, 1},
        {4, [](const LevelDef& level) { return level.getMedScore(); }, 2},
        {5, [](const LevelDef& level) { return level.getMaxScore() - 1; }, 2},
        {6, [](const LevelDef& level) { return level.getMaxScore(); }, 3},
        {9, [](const LevelDef& level) { return level.getMaxScore(); }, 0},
    };
    game();
    const auto levels = InstanceMng::getLevelsDefMng();
    for (const auto& [level, score, stars] : cases) {
        const auto def = levels->getLevelDefByLevelIndex(level);
        gateway()->addLevelScore(def->getSku(), score(*def), "test");
    }
    owner()->setCurrentLevelSku("level_08");
    owner()->addComicRead("map_01");
    settle();

    InstanceMng::getCurrentScreen()->dispatchEventWith(Navigation::GO_TO_MAP, true);
    game().until("mapScreen");
    settle();
    for (const auto& [level, score, stars] : cases) {
        const auto sku = levels->getLevelDefByLevelIndex(level)->getSku();
        EXPECT_EQ(as<LevelItemContainer>(drive::findInScene(sku))->getStarCount(), stars) << sku;
    }
}

}  // namespace
}  // namespace brackmoor
