#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "platform/display/Texture.h"
#include "platform/tween/Tweens.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

class ScreenTest : public GameTest {
protected:
    void SetUp() override { game().wait(1); }

    static Ref<Screen> screen() { return InstanceMng::getCurrentScreen(); }
    static void goToMenu() { screen()->dispatchEventWith(Navigation::GO_TO_MENU, true); }

    void reloadTitle() {
        goToMenu();
        game().until("menuScreen");
        game().wait(15);
    }
};

TEST_F(ScreenTest, ASwitchDropsTheOldScreensAssetsAndCallsAndLoadsBehindATip) {
    const auto before = screen();
    bool called = false;
    delayedCall(0, [&] { called = true; });

    goToMenu();
    const auto loading = screen();
    EXPECT_NE(loading, before);
    EXPECT_FALSE(before->getParent());
    EXPECT_FALSE(Root::assets()->hasTexture("logo_XL"));
    EXPECT_TRUE(isVisible("tip_panel"));
    EXPECT_FALSE(loading->getOptionsPanel());

    goToMenu();
    EXPECT_EQ(screen(), loading) << "a switch is dropped while assets load";

    game().until("menuScreen");
    EXPECT_FALSE(called);
    EXPECT_FALSE(isVisible("bg_loading"));
    EXPECT_TRUE(isVisible("logo_XL"));
}

TEST_F(ScreenTest, RoundTripsLeakNothing) {
    reloadTitle();
    const auto objects = Object::getLiveCount();
    const auto textures = Texture::getLiveCount();

    screen()->createTranslucentBG(true);
    screen()->showLoadingIcon(true, true);
    reloadTitle();
    EXPECT_EQ(Object::getLiveCount(), objects);
    EXPECT_EQ(Texture::getLiveCount(), textures);
}

TEST_F(ScreenTest, ADroppedBattleRequestStillWritesTheParameters) {
    goToMenu();
    screen()->startBattle("level_05", false);
    screen()->startBattle("", true);
    EXPECT_EQ(screen()->getScreenName(), "menuScreen");
    EXPECT_TRUE(Root::smBattleData.pvp);
    EXPECT_EQ(Root::smBattleData.levelSku, "level_05");
}

TEST_F(ScreenTest, ALostConnectionIsAnnouncedOnceAndAGainedOneFadesAway) {
    const auto report = [](bool online) {
        InstanceMng::getLogPanel()->removeLog();
        Utils::smInternetAvailable = online;
        screen()->onConnectionChange();
        return InstanceMng::getLogPanel()->getCurrentText();
    };
    report(true);
    game().wait(5);
    report(true);
    game().wait(6);
    EXPECT_TRUE(isVisible("internet_on"));
    EXPECT_FALSE(isVisible("internet_off"));
    game().wait(1.1);
    EXPECT_FALSE(isVisible("internet_on"));

    EXPECT_EQ(report(false), "CONNECTION LOST");
    EXPECT_EQ(report(false), "");
    EXPECT_TRUE(isVisible("internet_off"));
}

}  // namespace
}  // namespace brackmoor
