/*
 * Builds a scrolling list of entries and sends each tap through `onEntryTapped` to the handler
 * given to `addEntry`. Each handler tests whether it may act now, then hides the popup or closes
 * it on the way to what it leads to. Only the social entry is kept as a member, because its title
 * and enabled state change after it is built. Touch is switched together with the button
 * listeners.
 */
#include "game/view/popups/settings/PopupSettings.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/TextManager.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/buttons/SettingBlock.h"
#include "game/view/credits/KDCredits.h"
#include "game/view/options/OptionsPanel.h"
#include "game/view/popups/settings/PopupLogoutFromFB.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double ENTRY_OVERLAP = 5;
// With the comic there are four entries, so the last is partly cut off and the list scrolls;
// without it the three entries fit.
constexpr double ENTRIES_IN_VIEW = 3.25;
constexpr double LOGIN_DELAY_SECONDS = 1;

void say(std::string_view textId) {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(textId));
}

bool isOnScreen(std::string_view name) {
    return InstanceMng::getCurrentScreen()->getScreenName() == name;
}

/// Changing the account replaces the profile, which the other screens could not survive.
bool canChangeAccountHere() {
    return isOnScreen(Constants::MENU_SCREEN_NAME) || isOnScreen(Constants::MAP_SCREEN_NAME) ||
           isOnScreen(Constants::PVP_SCREEN_NAME);
}

Ref<OptionsPanel> optionsPanel() {
    return InstanceMng::getCurrentScreen()->getOptionsPanel();
}

}  // namespace

void PopupSettings::createUI() {
    PopupStandard::createUI();
    mAcceptButton->setVisible(false);

    const double width = mBox->getWidth();
    const double height = mBox->getHeight();
    const auto title = addNew<KDTextfield>(width * 0.75, height * 0.22, TextManager::getText("TID_SETTINGS"));
    title->setPosition(centred(width, title->getWidth()), height * 0.025);

    mList = addNew<ScrollContainer>();
    // The negative gap lets each entry overlap the one before it by five units.
    mList->setLayout({.kind = ItemLayout::Kind::Vertical, .verticalGap = -ENTRY_OVERLAP});
    mList->setHorizontalScrollEnabled(false);
    mList->setScrollBar(ScrollContainer::ScrollBar::Fixed);
    // Has to come before the sizing, which measures the social entry: if that is 100 high, the
    // visible part of the list is 325 high.
    createEntries();
    mList->setSize(mSocialEntry->getWidth(), mSocialEntry->getHeight() * ENTRIES_IN_VIEW);
    mList->setPosition(width * 0.065, title->getY() + title->getHeight());
}

void PopupSettings::createEntries() {
    addEntry("TID_SETTINGS_HOWTOPLAY", "howtoplay_icon", &PopupSettings::onHowToPlay);

    // Without a connection an open session does not count, so the entry then offers the sign-in,
    // though disabled.
    const bool signedIn = Utils::smInternetAvailable && InstanceMng::getFacebookPlugin()->isSessionOpen();
    mSocialEntry =
        addEntry(signedIn ? "TID_SETTINGS_SIGNOUT" : "TID_SETTINGS_SIGNIN", "connect_icon", &PopupSettings::onSocial);
    mSocialEntry->setEnabled(Utils::smInternetAvailable && Utils::isMobile());

    if (InstanceMng::getApplication()->hasComic()) addEntry("TID_COMIC", "comic_icon", &PopupSettings::onComics);
    addEntry("TID_CREDITS", "credits_icon", &PopupSettings::onCredits);
}

// The handler travels as an argument of the callback, so all entries share `onEntryTapped` and its
// scrolling test.
Ref<SettingBlock> PopupSettings::addEntry(const char* textId, const char* icon, Action action) {
    auto entry =
        make<SettingBlock>(TextManager::getText(textId), icon, Callback<>(this, &PopupSettings::onEntryTapped, action));
    mList->addItem(entry);
    return entry;
}

void PopupSettings::onEntryTapped(Action action) {
    // Dragging the list also touches an entry; this keeps a scroll from setting off its action.
    if (!mList->isScrolling()) (this->*action)();
}

// A popup on its way out takes no second order.

void PopupSettings::addButtonsEventListeners() {
    PopupStandard::addButtonsEventListeners();
    setTouchable(true);
}

void PopupSettings::removeButtonsEventListeners() {
    PopupStandard::removeButtonsEventListeners();
    setTouchable(false);
}

void PopupSettings::hideTemporarily(Callback<> then) {
    removeButtonsEventListeners();
    PopupStandard::hideTemporarily(std::move(then));
}

void PopupSettings::updateSettingsText(const std::string& title) {
    // The entry is null before `createEntries` and after `removeFromStage`, and a call from
    // outside may come at either time.
    if (mSocialEntry) mSocialEntry->updateTitle(title);
}

void PopupSettings::onConnectionChange() {
    if (mSocialEntry) mSocialEntry->setEnabled(Utils::smInternetAvailable);
}

void PopupSettings::onHowToPlay() {
    if (!InstanceMng::getApplication()->isGamePlayable()) return;
    optionsPanel()->showPanel(false);
    hideTemporarily({InstanceMng::getPopupMng(), &KDPopupMng::openHowToPlayPopup});
}

void PopupSettings::onSocial() {
    if (!InstanceMng::getApplication()->isGamePlayable()) return;
    if (!Utils::smInternetAvailable) return PopupLogoutFromFB::refuseForLackOfConnection();
    if (!canChangeAccountHere()) return say("TID_LOGOUT_SCREEN");

    const auto social = InstanceMng::getFacebookPlugin();
    // With an open session the settings are hidden rather than closed, so that they stay in the
    // background for `PopupLogoutFromFB` to retitle. Without one they close, and the sign-in
    // follows a second later.
    if (social->isSessionOpen())
        return hideTemporarily({InstanceMng::getPopupMng(), &KDPopupMng::openLogoutFromFBPopup});

    // Disabled at once, so that no second tap can ask for another login during the delay.
    mSocialEntry->setEnabled(false);
    closePopup();
    const Callback<> onSignedIn(social, [] { say("TID_FACEBOOK_SYNC"); });
    // The delayed call and its completion callback are bound to the plugin and not to this popup,
    // which is already closing by then.
    delayedCall(LOGIN_DELAY_SECONDS, social, &KDFacebookPlugin::login, onSignedIn, true);
}

void PopupSettings::onComics() {
    if (!isOnScreen(Constants::MAP_SCREEN_NAME)) return say("TID_COMIC_MAPSCREEN");
    optionsPanel()->showPanel(false);
    closePopup({InstanceMng::getPopupMng(), &KDPopupMng::openComicsViewerPopup});
}

void PopupSettings::onCredits() {
    if (optionsPanel()->areCreditsBeingShown()) return;
    // Raised before the popup closes, so that another request made before the credits appear ends
    // at the test above. The current screen is looked up only once the closing is over.
    optionsPanel()->setCreditsBeingShown(true);
    closePopup({this, [] { InstanceMng::getCurrentScreen()->addChild(make<KDCredits>()); }});
}

void PopupSettings::removeFromStage() {
    mList.reset();
    mSocialEntry.reset();
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::SETTINGS_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
