/*
 * Drives the options panel by simulated taps and drags and checks what the player then sees: the
 * how-to-play slides, the comics, the credits and the social entry. Most checks read the display,
 * the loaded textures or the log panel's current text. For the social entry a small plugin is
 * registered that only keeps a flag, so a test can tell whether a tap really changed the session.
 * The internet flag is a static that the tests set themselves, and it has to be set before the
 * social entry responds.
 */
#include "game/Main.h"
#include "game/Root.h"
#include "game/campaign/CampaignTest.h"
#include "game/controller/TextManager.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/debug/CheatConsole.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "game/view/options/OptionsPanel.h"
#include "platform/display/Button.h"

namespace brackmoor {
namespace {

class SettingsTest : public CampaignTest {
protected:
    void openSettings() {
        game().tap("options_panel");
        game().tap("info_button_up");
        game().locate("howtoplay_icon");
    }

    void openCredits() {
        openSettings();
        // The credits icon is tapped only after the icons have been dragged from the comic's place
        // to that of how-to-play and given a second to settle.
        game().drag(game().locate("comic_icon"), game().locate("howtoplay_icon"));
        game().wait(1);
        game().tap("credits_icon");
        game().until("KDCredits>*Backers*");
    }

    // Finds the button from its picture: the picture's parent is the contents, and the parent of
    // those is the Button. At least one match must be on display, as the first is taken.
    static bool isEnabled(std::string_view texture) {
        const auto contents = drive::findAll(texture).at(0)->getParent();
        return as<Button>(contents->getParent())->isEnabled();
    }
    // One texture whose name begins with the prefix is enough, so a short prefix such as
    // "tutorial_" covers the pictures of all slides.
    static bool isLoaded(std::string_view prefix) { return !Root::assets()->getTextures(prefix).empty(); }
};

TEST_F(SettingsTest, HowToPlayTurnsItsSlidesOneInMemoryAtATimeAndReturnsToTheSettings) {
    openSettings();
    game().tap("howtoplay_icon");
    game().until("tutorial_panel_movement");
    game().locate("next_button");
    EXPECT_FALSE(isEnabled("prev_button"));

    // Four taps lead from the movement slide to the promote slide, the fifth and last, where the
    // next button must be disabled.
    for (const char* board :
         {"tutorial_panel_combat", "tutorial_panel_line", "tutorial_panel_order", "tutorial_panel_promote"}) {
        game().tap("next_button");
        game().until(board);
    }
    EXPECT_FALSE(isEnabled("next_button"));
    game().tap("prev_button");
    game().until("tutorial_panel_order");
    // Going back from promote to order must load the animation of the one and drop that of the
    // other.
    EXPECT_TRUE(isLoaded("tutorial_animation_order"));
    EXPECT_FALSE(isLoaded("tutorial_animation_promote"));

    game().tap("PopupHowToPlay>close_button_up");
    game().tap("PopupSettings>close_button_up");
    game().until("!PopupSettings");
    EXPECT_FALSE(isLoaded("tutorial_"));
    game().tap("TID_GEN_PLAY");
    game().until("mapScreen");
}

TEST_F(SettingsTest, TheComicsOpenOnlyOnTheMap) {
    openSettings();
    game().tap("comic_icon");
    EXPECT_EQ(InstanceMng::getLogPanel()->getCurrentText(), TextManager::getText("TID_COMIC_MAPSCREEN"));
    game().tap("close_button_up");
    game().until("!PopupSettings");

    showMapAt("level_05");
    openSettings();
    game().tap("comic_icon");
    game().until("PopupComicsViewer");
}

TEST_F(SettingsTest, TheCreditsEndOnATapOrByThemselves) {
    openCredits();
    game().tap(Point{100, 300});
    EXPECT_FALSE(isVisible("KDCredits>*Backers*"));
    game().until("!KDCredits", 2.1);

    openCredits();
    // Left alone, the credits still run after 49 s and must be gone within another 3.1 s.
    game().wait(49);
    EXPECT_TRUE(InstanceMng::getCurrentScreen()->getOptionsPanel()->areCreditsBeingShown());
    game().until("!KDCredits", 3.1);
    EXPECT_FALSE(InstanceMng::getCurrentScreen()->getOptionsPanel()->areCreditsBeingShown());
}

class OpenSession : public KDFacebookPlugin {
public:
    bool isSessionOpen() const override { return mOpen; }
    void logout() override { mOpen = false; }
    void login(const Callback<>& onSuccess, bool) override {
        // The flag is set before the callback runs, so whatever the callback asks already finds
        // the session open.
        mOpen = true;
        onSuccess();
    }

private:
    bool mOpen = true;
};

TEST_F(SettingsTest, SigningOutIsConfirmedFirstAndSigningInIsAnnounced) {
    game().wait(4);
    const auto social = make<OpenSession>();
    InstanceMng::registerFacebookPlugin(social);
    Utils::smInternetAvailable = true;
    openSettings();

    game().tap("connect_icon");
    game().tap("PopupLogoutFromFB>close_button_up");
    game().until("!PopupLogoutFromFB");
    game().tap("connect_icon");
    // Neither the closed popup nor the one now open has ended the session; only the accept button
    // does.
    EXPECT_TRUE(social->isSessionOpen());
    game().tap("PopupLogoutFromFB>accept_button_up");
    game().until("TID_SETTINGS_SIGNIN");
    EXPECT_FALSE(social->isSessionOpen());

    game().tap("connect_icon");
    game().until([&] { return social->isSessionOpen(); });
    EXPECT_EQ(InstanceMng::getLogPanel()->getCurrentText(), TextManager::getText("TID_FACEBOOK_SYNC"));
    EXPECT_FALSE(InstanceMng::getPopupMng()->getPopupInBackground());
}

TEST_F(SettingsTest, TheSocialEntryWaitsForTheConnectionAndForAScreenWhereTheAccountMayChange) {
    game().wait(4);
    const auto social = make<OpenSession>();
    InstanceMng::registerFacebookPlugin(social);
    const auto said = [] { return InstanceMng::getLogPanel()->getCurrentText(); };

    openSettings();
    game().tap("connect_icon");
    game().wait(1);
    EXPECT_FALSE(isVisible("PopupLogoutFromFB"));

    Utils::smInternetAvailable = true;
    // Setting the static flag tells nobody, so the screen is informed by hand.
    InstanceMng::getCurrentScreen()->onConnectionChange();
    EXPECT_TRUE(isVisible("TID_SETTINGS_SIGNIN"));
    game().tap("connect_icon");
    game().tap("PopupLogoutFromFB>close_button_up");
    game().tap("PopupSettings>close_button_up");
    game().until("!PopupSettings");

    CheatConsole::doAction("map");
    game().until([] { return InstanceMng::getApplication()->areOnDemandDefinitionsInitialized(); }, "the map");
    CheatConsole::doAction("shop");
    game().until("shopScreen");
    openSettings();
    game().tap("connect_icon");
    // In the shop both entries answer with a message only: the settings stay open and the session
    // is kept.
    EXPECT_EQ(said(), TextManager::getText("TID_LOGOUT_SCREEN"));
    game().tap("comic_icon");
    EXPECT_EQ(said(), TextManager::getText("TID_COMIC_MAPSCREEN"));
    EXPECT_TRUE(isVisible("PopupSettings"));
    EXPECT_TRUE(social->isSessionOpen());
}

}  // namespace
}  // namespace brackmoor
