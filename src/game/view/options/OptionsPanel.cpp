/*
 * Slides a panel between two resting positions and runs the actions of its four buttons. A tap on
 * the background or an exit calls showPanel(), and the end of the slide calls onSlideOver(). Only
 * there does mPanelShown change, so during a slide it still tells the position being left. Button
 * presses go through onButtonTriggered(), which refreshes the buttons around the action. The music
 * and effects states are read from SoundManager and not kept here.
 */
#include "game/view/options/OptionsPanel.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

namespace {

constexpr double SLIDE_SECONDS = 0.5;
constexpr double BUTTON_GAP = 2;
constexpr double EXIT_BUTTON_LIFT = 18;
constexpr double TAB_HOVER_SCALE = 1.01;
/// How faint a setting is while it cannot be changed.
constexpr double UNUSABLE_ALPHA = 0.8;

/// The screen's cover goes up unseen, only to catch the tap that closes the panel.
constexpr double COVER_ALPHA = 0.0001;

bool isPopupShown() {
    return InstanceMng::getPopupMng()->getPopupShown() != nullptr;
}

// The button's name is the stem of its textures: "fx_button" gives "fx_button_on" or
// "fx_button_off", so renaming a button in init() changes which assets are looked up. Both states
// get the same picture, so a press does not flash the other one.
void showSwitch(KDButton& button, bool on) {
    const auto texture = Root::assets()->getTexture(button.getName() + (on ? "_on" : "_off"));
    button.setUpState(texture);
    button.setDownState(texture);
}

}  // namespace

// The screen takes the panel as a child in showPanel(), so it is held weakly here; a counted
// reference back could keep both alive.
OptionsPanel::OptionsPanel(Screen& screen) : mScreen(screen) {}

void OptionsPanel::init() {
    mBackground = addNew<Component>();
    mBackground->addChild(make<KDImage>("options_panel"));
    mBackground->addEventListener(TouchEvent::TOUCH, this, &OptionsPanel::onBackgroundTouch);

    mMusicButton = addButton("music_button", "music_button_on", "music_button_on", &OptionsPanel::toggleMusic);
    mSoundButton = addButton("fx_button", "fx_button_on", "fx_button_on", &OptionsPanel::toggleEffects);
    mSettingsButton = addButton("info_button", "info_button_up", "info_button_down", &OptionsPanel::openSettings);
    mExitButton = addButton("exit_button", "exit_button", "exit_button", &OptionsPanel::exitScreen);
    mExitButton->setAlpha(ALPHA_HIDDEN);
    layOutButtons();

    // Needs mExitButton, so it comes after the buttons are added. The button's alpha is already at
    // the hidden value, so the tween started here changes nothing visible.
    setPanelShown(false);
    manageFlattening();
    setEnabled(InstanceMng::getApplication()->isGamePlayable());
}

void OptionsPanel::dispose() {
    disposeAll(mBackground, mMusicButton, mSoundButton, mSettingsButton, mExitButton);
    Component::dispose();
}

Ref<KDButton> OptionsPanel::addButton(const std::string& name, const std::string& upTexture,
                                      const std::string& downTexture, void (OptionsPanel::*action)()) {
    auto button = addNew<KDButton>(Root::assets()->getTexture(upTexture), "", Root::assets()->getTexture(downTexture));
    button->setName(name);
    button->addEventListener(Event::TRIGGERED, {this, &OptionsPanel::onButtonTriggered, action});
    return button;
}

// Buttons are placed by their centres. With three buttons 40 high and a gap of 2, the centres lie
// at 22, 64 and 106. The exit button is measured from the bottom edge instead.
void OptionsPanel::layOutButtons() {
    const double x = mBackground->getWidth() / 2;
    double top = 0;
    for (const auto& button : {mMusicButton, mSoundButton, mSettingsButton}) {
        top += BUTTON_GAP;
        button->setPosition(x, top + button->getHeight() / 2);
        top += button->getHeight();
    }
    mExitButton->setPosition(x, mBackground->getHeight() - mExitButton->getHeight() - EXIT_BUTTON_LIFT);
}

// The flag is read when the background is touched and not in showPanel(), so a panel that is
// already open can still be closed.
void OptionsPanel::setEnabled(bool enabled) {
    mEnabled = enabled;
    mBackground->setAlpha(enabled ? 1 : UNUSABLE_ALPHA);
}

// Sliding

void OptionsPanel::onBackgroundTouch(TouchEvent& event) {
    if (mScreen->isShowingComic()) return;
    const bool canOpen = !mPanelShown && mEnabled;
    // Evaluated on each touch event, so the tab returns to its normal size once the pointer leaves
    // it or the panel can no longer open.
    setScale(canOpen && event.isHovering(this) ? TAB_HOVER_SCALE : 1);
    if (canOpen && event.isSingleTap(this)) showPanel(true);
}

void OptionsPanel::showPanel(bool open) {
    // During the opening slide mPanelShown is still false, so a request to close that comes then
    // is dropped as well.
    if (!mPanelShown && !open) return;
    mMoving = true;
    if (open) {
        refreshSettingsButton();
        // A flattened panel would go on showing its old pictures, so this comes before the
        // switches are redrawn.
        unflatten();
        refreshSoundButtons();
        mScreen->createTranslucentBG(true, COVER_ALPHA);
    }
    // Adding the panel again brings it in front of the cover that was just created; otherwise the
    // cover would catch the taps meant for the buttons.
    mScreen->addChild(this);

    // A background 300 high rests at 40 - 300 = -260 when hidden, which leaves its lowest 40 in
    // view.
    const double y = mPanelShown ? VERTICAL_OFFSET_HIDDEN - mBackground->getHeight() : 0;
    SpecialFX::createTransition(this, {getX(), y}, SLIDE_SECONDS, 0, {this, &OptionsPanel::onSlideOver, !mPanelShown});
}

void OptionsPanel::onSlideOver(bool shown) {
    setPanelShown(shown);
    // Switches flipped while the panel was open are saved together here, not one by one.
    if (!shown) InstanceMng::getUserDataMng()->updateFlags();
}

void OptionsPanel::setPanelShown(bool shown) {
    mMoving = false;
    mPanelShown = shown;

    // An iOS app does not quit by itself.
    const bool canExit = shown && !(Utils::isIOS() && mScreen->getScreenName() == Constants::MENU_SCREEN_NAME);
    // Hiding takes effect at once, so the fade below is seen only when the button appears.
    mExitButton->setVisible(canExit);
    mExitButton->setTouchable(canExit);
    SpecialFX::tweenToAlpha(mExitButton, canExit ? ALPHA_SHOWN : ALPHA_HIDDEN, SLIDE_SECONDS, SpecialFX::ONCE);
}

// Buttons

void OptionsPanel::onButtonTriggered(void (OptionsPanel::*action)()) {
    // Comes before the action because openSettings() tests whether the button is enabled, and in a
    // battle the turn may have changed since the panel opened.
    refreshSettingsButton();
    (this->*action)();
    // Comes after the action, so that a switch shows the state its own press has led to.
    refreshSoundButtons();
}

void OptionsPanel::toggleMusic() {
    InstanceMng::getUserDataMng()->getOwnerUserData()->setMusic(!SoundManager::getInstance().isMusicOn());
}

void OptionsPanel::toggleEffects() {
    InstanceMng::getUserDataMng()->getOwnerUserData()->setSound(!SoundManager::getInstance().isSfxOn());
}

void OptionsPanel::openSettings() {
    if (mSettingsButton->isEnabled() && !isPopupShown()) InstanceMng::getPopupMng()->openSettingsPopup();
}

void OptionsPanel::exitScreen() {
    if (isPopupShown()) return;
    const auto style = mScreen->getExitStyle();
    // With PanelStaysOpen the screen goes back at once and the panel is left alone.
    // AfterPanelCloses waits the 0.5 seconds of the slide first, and any other style starts the
    // slide and goes back at the same time.
    if (style != Screen::ExitStyle::PanelStaysOpen) showPanel(false);
    if (style == Screen::ExitStyle::AfterPanelCloses) {
        delayedCall(SLIDE_SECONDS, mScreen, &Screen::goBack);
    } else {
        mScreen->goBack();
    }
}

// In a battle the settings open only while somebody at this device is moving cards.
void OptionsPanel::refreshSettingsButton() {
    // On any other screen the cast gives null and the button keeps its present state.
    if (const auto battle = as<KDBattleScreen>(mScreen)) mSettingsButton->setEnabled(battle->isLocalPlayerMoving());
}

void OptionsPanel::refreshSoundButtons() {
    showSwitch(*mMusicButton, SoundManager::getInstance().isMusicOn());
    showSwitch(*mSoundButton, SoundManager::getInstance().isSfxOn());
}

}  // namespace brackmoor
