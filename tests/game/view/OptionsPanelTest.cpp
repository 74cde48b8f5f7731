/*
 * Taps its way through the options panel of the current screen and checks what its switches do,
 * what closing it saves and when it may open. Setup lets the game run for one second first, so
 * that a screen is there to hand out its panel.
 */
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/SoundManager.h"
#include "game/screens/Screen.h"
#include "game/view/options/OptionsPanel.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

class OptionsPanelTest : public GameTest {
protected:
    void SetUp() override { game().wait(1); }

    static Ref<OptionsPanel> panel() { return InstanceMng::getCurrentScreen()->getOptionsPanel(); }

    void tapAndWait(Point position) {
        game().tap(position);
        game().wait(1);
    }
    // The tab is hit 30 in from the stage's right edge. The same tap is sent to an enabled and to
    // a disabled panel, so only the panel's state decides the outcome.
    void tapTab() { tapAndWait({stageWidth() - 30, OptionsPanel::VERTICAL_OFFSET_HIDDEN / 2}); }
};

TEST_F(OptionsPanelTest, SwitchesActAtOnceAndAreSavedByClosing) {
    auto& sounds = SoundManager::getInstance();
    tapTab();
    EXPECT_FALSE(isVisible("exit_button")) << "an iOS app does not quit";
    game().tap("music_button");
    EXPECT_FALSE(sounds.isMusicOn());
    EXPECT_TRUE(isVisible("music_button_off"));
    EXPECT_TRUE(isVisible("fx_button_on"));

    tapAndWait({100, 100});
    EXPECT_FALSE(panel()->isPanelShown());

    // Music goes back on in memory after the panel has closed. If it is off again after the
    // reboot, that value came from what the closing saved, not from this call.
    sounds.setMusicOn(true);
    InstanceMng::getApplication()->rebootApp();
    game().until("menuScreen");
    EXPECT_FALSE(sounds.isMusicOn());
    EXPECT_TRUE(sounds.isSfxOn());
}

TEST_F(OptionsPanelTest, ADisabledPanelOpensOnlyAfterTheNextConnectionChange) {
    panel()->setEnabled(false);
    tapTab();
    EXPECT_FALSE(panel()->isPanelShown());

    InstanceMng::getCurrentScreen()->onConnectionChange();
    tapTab();
    EXPECT_TRUE(panel()->isPanelShown());
}

}  // namespace
}  // namespace brackmoor
