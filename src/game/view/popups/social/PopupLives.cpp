/*
 * Builds a popup whose heading and buttons are fixed by the number of lives at opening, with texts
 * that are refreshed in each frame. setupPopup has to run before createUI, which reads mState to
 * choose the heading, the refill button and the timer. The buttons are stacked first, since the
 * space left above them decides where the icon and the timer go.
 */
#include "game/view/popups/social/PopupLives.h"

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/TextManager.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDMenuButton.h"
#include "game/view/social/AskFriendsButton.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using TextManager::getText;

constexpr const char* LIFE_ICON_LARGE = "life_icon_large";
constexpr const char* LIFE_BOOST_ICON_SMALL = "life_boost_icon_small";
constexpr const char* RED_BUTTON_NAME = "social_red_button";

constexpr double HEADING_BOTTOM = 104;
constexpr double LOWEST_BUTTON_Y = 484;
constexpr double BUTTON_STEP = 72;
constexpr double ICON_X = 226;
constexpr double TEXT_X = 340;
constexpr double TEXT_WIDTH = 320;

void askFriendsForLives() {
    InstanceMng::getFacebookPlugin()->requestLives(InstanceMng::getUserDataMng()->getExtIdsThatReceivedLivesRequests());
}

void leaveBattle() {
    // On a screen other than a battle the cast gives null and nothing happens.
    if (const auto battle = as<KDBattleScreen>(InstanceMng::getCurrentScreen())) battle->showMap();
}

}  // namespace

PopupLives::PopupLives()
    : PopupSocial(KDPopupMng::LIVES_POPUP_NAME,
                  {LIFE_ICON_LARGE, LIFE_ICON_SMALL, LIFE_BOOST_ICON_SMALL, GREEN_BUTTON_NAME, RED_BUTTON_NAME}) {}

void PopupLives::setupPopup() {
    const auto userData = InstanceMng::getUserDataMng();
    const int lives = userData->getOwnerUserData()->getLives();
    // With a default of 5, no lives is empty, 1 to 4 is some, and 5 or more is full.
    mState = lives <= 0 ? NO_LIFES : lives < userData->getDefaultLives() ? SOME_LIFES : FULL_LIFES;
}

void PopupLives::createUI() {
    PopupSocial::createUI();
    addHeading(toUpperCase(getText(mState == NO_LIFES ? "TID_LIFE_EMPTY" : "TID_LIFE_MORE")));
    const double middle = (HEADING_BOTTOM + createButtons()) / 2;
    addPulsingIcon(LIFE_ICON_LARGE, {ICON_X, middle}, 1);
    createTimer(middle);
    addEventListener(Event::ENTER_FRAME, this, &PopupLives::onEnterFrame);
}

double PopupLives::createButtons() {
    double y = LOWEST_BUTTON_Y;
    const auto stack = [&](const Ref<Component>& button) {
        // Buttons stack upwards: three take 484, 412 and 340 and leave y at 268, so 304 is
        // returned, half a step above the top button's centre. One button alone gives 448.
        button->setPosition(mBox->getWidth() / 2, std::exchange(y, y - BUTTON_STEP));
    };
    mSocialButton = addNew<AskFriendsButton>(LIFE_ICON_SMALL, &askFriendsForLives);
    stack(mSocialButton);
    if (InstanceMng::getApplication()->hasPermanentBoosts()) {
        stack(addNew<KDMenuButton>(
            GREEN_BUTTON_NAME, getText("TID_LIFE_INCREASE"), [] { takeItem("PERMANENT_LIVES"); },
            LIFE_BOOST_ICON_SMALL));
    }
    if (mState == NO_LIFES) {
        stack(addNew<KDMenuButton>(
            RED_BUTTON_NAME, getText("TID_LIFE_MORE"), [] { takeItem("FILL_LIVES"); }, LIFE_ICON_SMALL));
    }
    return y + BUTTON_STEP / 2;
}

void PopupLives::createTimer(double middle) {
    constexpr double HEIGHT = 80;
    constexpr double TIMER_SIZE = 64;
    const bool hasTimer = mState != FULL_LIFES;
    mTimerDescription = addText({TEXT_X, middle - (hasTimer ? HEIGHT : HEIGHT / 2), TEXT_WIDTH, HEIGHT}, "",
                                KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    // Made only if the popup opens below full lives. onEnterFrame tests for it, since the state
    // can change afterwards.
    if (hasTimer)
        mTimer = addText({TEXT_X, middle - 10, TEXT_WIDTH, HEIGHT}, "", KDResourceMng::FONT_STD_GOLD, TIMER_SIZE);
}

void PopupLives::onEnterFrame() {
    mTimerDescription->setText(getText(mState == FULL_LIFES ? "TID_FULL_TEXT" : "TID_LIFE_NEW"));
    if (mTimer && mState != FULL_LIFES) mTimer->setText(InstanceMng::getUserDataMng()->getTimeLeftToGainLifeText());
    // Read last, so a change in lives shows in the texts of the next frame.
    setupPopup();
}

void PopupLives::onConnectionChange() {
    // The connection may change before createUI has made the button.
    if (mSocialButton) mSocialButton->setEnabled(Utils::smInternetAvailable);
}

void PopupLives::onClose(Event& event) {
    event.stopImmediatePropagation();
    // leaveBattle is handed over rather than called here, so that the popup closes first.
    closePopup(&leaveBattle);
}

}  // namespace brackmoor
