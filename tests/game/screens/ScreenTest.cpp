/*
 * Drives the game from screen to screen and checks what a switch drops, what it keeps and how the
 * connection sign behaves. Navigation is requested by an event on the current screen; switchTo
 * repeats the request until another screen has taken over and finished loading. The leak tests
 * compare the live counts of Object and Texture between two equal states, so the same route has to
 * be travelled once before the baseline is taken.
 */
#include <functional>

#include "drive/Battles.h"
#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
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

    // Leaves the title for a fresh title. The 15 seconds let passing effects run out, so that
    // counts taken afterwards do not include them.
    void reloadTitle() {
        goToMenu();
        game().until("menuScreen");
        game().wait(15);
    }

    /// Asks every frame until the screen has changed, as a player would tap again while the game is busy.
    void switchTo(std::string_view screenName, const std::function<void(Screen&)>& request) {
        const auto origin = screen();
        game().until(
            [&] {
                // Asks only while the old screen is still current; once it is replaced, the loop
                // merely waits for the new one to finish loading. Without this test the request
                // would go on to the new screen as well.
                if (screen() == origin) request(*origin);
                return screen() != origin && screen()->isFullyLoaded() && !Root::assets()->isLoading();
            },
            screenName);
        game().wait(2);
    }

    void go(std::string_view event, std::string_view screenName) {
        switchTo(screenName, [event](Screen& from) { from.dispatchEventWith(event, true); });
    }

    /// Offline, every screen shows the lost sign from the end of its loading.
    static std::vector<std::string> buttonsUnderTheSign() {
        const auto signs = drive::findAll("internet_off");
        // A wrong number of signs is returned as an entry of the list, so a caller that expects an
        // empty list fails with this text instead of passing because there was nothing to compare.
        if (signs.size() != 1) return {"the sign is shown " + std::to_string(signs.size()) + " times"};
        std::vector<std::string> covered;
        for (const auto& button : drive::findAll<KDButton>()) {
            if (button->getStageBounds().intersects(signs[0]->getStageBounds()))
                covered.push_back(screen()->getScreenName() + ": " + button->getName());
        }
        return covered;
    }

    /// Every screen once, the deck builder with a deck open; from the title back to it.
    std::vector<std::string> tour() {
        std::vector<std::string> covered;
        const auto look = [&] { std::ranges::move(buttonsUnderTheSign(), std::back_inserter(covered)); };
        go(Navigation::GO_TO_MAP, "mapScreen");
        look();
        go(Navigation::GO_TO_DECK_BUILDER, "deckBuilderScreen");
        look();
        game().tap("DeckTitleDeckBuilder#2");
        // Finding the back button confirms that the deck has opened before the buttons are looked
        // at again.
        game().locate(Constants::BACK_BUTTON_NAME);
        look();
        // The map has been examined already; it is crossed again only to reach the shop.
        go(Navigation::GO_TO_MAP, "mapScreen");
        go(Navigation::GO_TO_SHOP, "shopScreen");
        look();
        go(Navigation::GO_TO_PVP, "pvpScreen");
        look();
        // A battle is entered by a call with its level and not by an event, hence switchTo with a
        // request of its own.
        switchTo("battleScreen", [](Screen& from) { from.startBattle("level_29", false); });
        look();
        go(Navigation::GO_TO_MAP, "mapScreen");
        go(Navigation::GO_TO_MENU, "menuScreen");
        look();
        game().wait(15);
        return covered;
    }
};

TEST_F(ScreenTest, ASwitchDropsTheOldScreensAssetsAndCallsAndLoadsBehindATip) {
    const auto before = screen();
    bool called = false;
    // The call is due at once, but no frame runs between here and the switch, so the switch has to
    // cancel it.
    delayedCall(0, [&] { called = true; });

    goToMenu();
    // The new screen is current as soon as the event returns, before its assets are loaded; the
    // checks up to the next wait therefore see it in its loading state.
    const auto loading = screen();
    EXPECT_NE(loading, before);
    EXPECT_FALSE(before->getParent());
    // The old title's texture is dropped even though the next screen is a title again and will
    // load it anew.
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

    // Both are left open on purpose: the old screen has to take them along when it goes.
    screen()->createTranslucentBG(true);
    screen()->showLoadingIcon(true, true);
    reloadTitle();
    EXPECT_EQ(Object::getLiveCount(), objects);
    EXPECT_EQ(Texture::getLiveCount(), textures);
}

// The first tour fills what is kept for the whole run: the later rules, the sounds that have played.
TEST_F(ScreenTest, ATourOfEveryScreenLeavesNothingBehindAndTheConnectionSignCoversNoButton) {
    // The PvP hub is entered once beforehand, so that the tours can reach its screen by a plain
    // event.
    drive::enterPvPHub(game());
    go(Navigation::GO_TO_MENU, "menuScreen");
    EXPECT_THAT(tour(), testing::IsEmpty());
    const auto objects = Object::getLiveCount();
    const auto textures = Texture::getLiveCount();

    // Only the counts matter this time, since the first tour has already checked the buttons.
    tour();
    EXPECT_EQ(Object::getLiveCount(), objects);
    EXPECT_EQ(Texture::getLiveCount(), textures);
}

TEST_F(ScreenTest, ADroppedBattleRequestStillWritesTheParameters) {
    // Starts a load, during which the battle requests below are dropped as switches but still
    // store their parameters. The second one, for PvP, turns pvp on and leaves level_05 in place.
    goToMenu();
    PvPConnectionMng::smPvPBattleData.ua = "u1";
    screen()->startBattle("level_05", false);
    screen()->startBattle("", true);
    EXPECT_EQ(screen()->getScreenName(), "menuScreen");
    EXPECT_TRUE(Root::smBattleData.pvp);
    EXPECT_EQ(Root::smBattleData.levelSku, "level_05");
    EXPECT_EQ(PvPConnectionMng::smPvPBattleData.ua, "u1") << "a PvP battle keeps the turn that is in hand";
}

TEST_F(ScreenTest, ALostConnectionIsAnnouncedOnceAndAGainedOneFadesAway) {
    // Clears the log before reporting the state, so the returned text can only come from this
    // change.
    const auto report = [](bool online) {
        InstanceMng::getLogPanel()->removeLog();
        Utils::smInternetAvailable = online;
        screen()->onConnectionChange();
        return InstanceMng::getLogPanel()->getCurrentText();
    };
    report(true);
    game().wait(5);
    // A second gain restarts the sign's time: 11 seconds after the first report and 6 after the
    // second it is still there, and at 7.1 after the second it is gone.
    report(true);
    game().wait(6);
    EXPECT_TRUE(isVisible("internet_on"));
    EXPECT_FALSE(isVisible("internet_off"));
    game().wait(1.1);
    EXPECT_FALSE(isVisible("internet_on"));

    EXPECT_EQ(report(false), "CONNECTION LOST");
    game().wait(0.5);
    EXPECT_EQ(report(false), "") << "a second loss neither says so nor pulses again";
    const auto sign = drive::findAll("internet_off").at(0);

    // Three pulses, a second each way, and the sign comes to rest at its own size.
    constexpr int FRAMES_PER_SECOND = 60;
    int pulses = 0;
    bool swollen = false;
    double lastMoved = 0;
    for (int frame = 1; frame <= 7 * FRAMES_PER_SECOND; ++frame) {
        game().step();
        const double scale = sign->getScaleX();
        // A pulse is counted when the scale rises past 1.29, just below the peak of 1.3. The
        // swollen flag keeps the frames around one peak from being counted again.
        if (scale > 1.29 && !swollen) ++pulses;
        swollen = scale > 1.29;
        // Time runs from the first loss, half a second before the loop. Three pulses of two
        // seconds end at 6; had the second loss started them anew, the end would lie near 6.5 and
        // outside the tolerance.
        if (scale != 1) lastMoved = 0.5 + double(frame) / FRAMES_PER_SECOND;
    }
    EXPECT_EQ(pulses, 3);
    EXPECT_NEAR(lastMoved, 6, 0.05);
    EXPECT_EQ(sign->getScaleY(), 1);
    EXPECT_TRUE(isVisible("internet_off"));
}

}  // namespace
}  // namespace brackmoor
