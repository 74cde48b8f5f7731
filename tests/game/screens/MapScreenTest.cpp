#include "drive/SceneSearch.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Navigation.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/map/LevelItemContainer.h"
#include "platform/display/Texture.h"
#include "platform/scene3d/View3D.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

struct MapScreenTest : GameTest {
    static Ref<UserData> owner() { return InstanceMng::getUserDataMng()->getOwnerUserData(); }
    static double cameraDepth() { return Main::mScene3DView->getCamera().position.z; }
    static Ref<LevelItemContainer> marker(std::string_view sku) {
        return as<LevelItemContainer>(drive::findInScene(sku));
    }

    static std::string texturedMaps() {
        std::string indices;
        for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
            if (Root::assets()->hasTexture(map.getSku())) indices += fmt::format("{} ", map.getIndex());
        }
        return indices;
    }

    void go(std::string_view navigation, std::string_view screen) {
        game().until([] { return !Root::assets()->isLoading(); });
        InstanceMng::getCurrentScreen()->dispatchEventWith(navigation, true);
        game().until(screen);
        game().wait(2);
    }

    void openMapAt(const std::string& levelSku, const std::string& lastPlayed = "") {
        game();
        owner()->setCurrentLevelSku(levelSku);
        owner()->setLastLevelPlayed(lastPlayed);
        for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) owner()->addComicRead(map.getSku());
        go(Navigation::GO_TO_MAP, "mapScreen");
    }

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
    EXPECT_EQ(cameraDepth(), marker("level_45")->getScenePosition().z - 400);
    EXPECT_EQ(texturedMaps(), "3 4 5 6 7 ");
    EXPECT_TRUE(marker("level_21")->isPlayable());
    EXPECT_FALSE(marker("level_46")->isPlayable());
}

TEST_F(MapScreenTest, ScrollingToTheFrontierStreamsMapsAndIsNeverThrownBack) {
    openMapAt("level_115", "level_02");
    for (int swipe = 0; swipe < 40; ++swipe) {
        const double before = cameraDepth();
        swipeForward(1);
        ASSERT_GE(cameraDepth(), before);
    }
    EXPECT_LE(cameraDepth(), 913 * 12);
    EXPECT_EQ(texturedMaps(), "10 11 12 ");
}

TEST_F(MapScreenTest, ADoubleTapOnTheGroundReturnsToTheCurrentLevel) {
    openMapAt("level_05");
    const double home = cameraDepth();
    swipeForward(12);
    ASSERT_FALSE(Root::assets()->hasTexture("map_01"));

    game().doubleTap({60, 400});
    game().wait(1);
    EXPECT_EQ(cameraDepth(), home);
    EXPECT_EQ(texturedMaps(), "1 2 3 ");
}

TEST_F(MapScreenTest, AStoredLevelThatDoesNotExistStillLeavesOneToPlay) {
    openMapAt("level_999");
    EXPECT_EQ(KDMapScreen::current()->getCurrentLevelItem()->getName(), "level_120");
    game().locate("level_120");
}

TEST_F(MapScreenTest, AVisitLeavesNothingBehind) {
    openMapAt("level_12");
    go(Navigation::GO_TO_MENU, "menuScreen");
    const auto objects = Object::getLiveCount();
    const auto textures = Texture::getLiveCount();

    go(Navigation::GO_TO_MAP, "mapScreen");
    swipeForward(6);
    go(Navigation::GO_TO_MENU, "menuScreen");
    EXPECT_LE(Object::getLiveCount(), objects);  // the music's fade may have ended meanwhile
    EXPECT_EQ(Texture::getLiveCount(), textures);
}

}  // namespace
}  // namespace brackmoor
