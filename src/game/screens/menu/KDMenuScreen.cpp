/*
 * Lays out the title screen and keeps its buttons in line with the state of the application, the
 * connection and the social session. The widgets are made once the assets are in, the plate first
 * because the play button is placed by its bounds. `refreshButtons` then sets what can be pressed,
 * and runs again on each connection change. News takes two requests, first the item and then the
 * server's time, and each step checks again that this screen is still the current one.
 */
#include "game/screens/menu/KDMenuScreen.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/base/ConnectionIndicator.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/menu/NewsPanel.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/ConnectButton.h"

namespace brackmoor {

namespace {

// The light's run, as shares of the plate.
constexpr double LIGHT_MARGIN_SHARE = 0.05;
constexpr double LIGHT_CENTRE_SHARE = 0.895;
constexpr double LIGHT_SECONDS_EACH_WAY = 2;

constexpr double PLAY_BUTTON_CENTRE_SHARE = 0.45;
constexpr double PLAY_SPINNER_PERCENT = 50;

constexpr double LOGO_CENTRE_SHARE = 0.27;
constexpr double VERSION_HEIGHT_SHARE = 0.025;

/// From the corner, leaving room for the connection icon and, beneath, the version line.
constexpr double FB_BUTTON_MARGIN_X = 70;
constexpr double FB_BUTTON_GAP = 3;
constexpr double VERSION_MARGIN = 8;
constexpr double NEWS_SLIDE_SECONDS = 1.5;

bool isPlayable() {
    return InstanceMng::getApplication()->isGamePlayable();
}

bool isSocialSessionOpen() {
    return InstanceMng::getFacebookPlugin()->isSessionOpen();
}

}  // namespace

KDMenuScreen::KDMenuScreen() {
    mScreenName = Constants::MENU_SCREEN_NAME;
    mBGName = Constants::MENU_BG_NAME;
    // At start-up the screen's assets came with the splash.
    mNeedsLoadingBar = Root::mRootInitialized;
}

void KDMenuScreen::setResourcesToLoad() {
    // Before the root is initialized only this screen's own `loadAssets` runs, and the base
    // class's list is left out.
    if (Root::mRootInitialized) Screen::setResourcesToLoad();
    loadAssets();
}

void KDMenuScreen::notifyAssetsLoaded() {
    Screen::notifyAssetsLoaded();
    createPlate();
    createPlayButton(mPlate->getBounds());
    // Elsewhere, or with a session already open, the button stays null, which
    // `setFBButtonVisibility` allows for.
    if (Utils::isMobile() && !isSocialSessionOpen()) createFBButton();
    createLogo();
    showAppVersionInfo();
    // Has to follow the creation of the buttons, since it returns at once while there is no play
    // button.
    refreshButtons();
    checkNews();
    // Most players press Play next.
    KDMapScreen::readPicturesAhead();
}

void KDMenuScreen::unload() {
    disposeAll(mFBButton, mPlayButton, mPlate, mNewsPanel);
    Screen::unload();
}

void KDMenuScreen::onConnectionChange() {
    Screen::onConnectionChange();
    refreshButtons();
    checkNews();
}

// Widgets

void KDMenuScreen::createPlate() {
    mPlate = addNew<Component>();
    mPlate->addChild(make<KDImage>("menu_plate_button"));
    // Measured before the light is added, so these are the bounds of the plate's picture alone.
    const auto plate = mPlate->getBounds();
    mPlate->setPosition(centred(stageWidth(), plate.width), stageHeight() - plate.height);

    const auto light = make<KDImage>("yellow_light_menu_button");
    const double margin = plate.width * LIGHT_MARGIN_SHARE;
    light->setPosition(margin, plate.height * LIGHT_CENTRE_SHARE - light->getHeight() / 2);
    mPlate->addChild(light);
    // Both ends keep the same margin. On a plate 400 wide with a light of 60, the margin is 20 and
    // the light's left edge runs from 20 to 320 and back without end.
    SpecialFX::createYoYoTransition(light, {plate.width - margin - light->getWidth(), light->getY()},
                                    LIGHT_SECONDS_EACH_WAY, SpecialFX::ENDLESS, {}, Ease::CubicInOut);
}

void KDMenuScreen::createPlayButton(const Rectangle& plate) {
    mPlayButton =
        addNew<KDButton>(Root::assets()->getTexture("menu_play_button"), TextManager::getText("TID_GEN_PLAY"));
    mPlayButton->setFont(KDResourceMng::FONT_STD_GOLD, KDResourceMng::FONT_STD_TITLE_SIZE);
    // The button is a child of the screen, not of the plate, so the plate's own offset is added. A
    // plate at y 500 that is 200 high puts it at 590.
    mPlayButton->setPosition(plate.center().x, plate.y + plate.height * PLAY_BUTTON_CENTRE_SHARE);
    // The spinner tells the player that the game isn't playable yet; `refreshButtons` takes it
    // away later.
    mPlayButton->showLoadingIcon(!isPlayable(), false, HAlign::Right, VAlign::Top, PLAY_SPINNER_PERCENT);
    mPlayButton->addEventListener(Event::TRIGGERED, this, &KDMenuScreen::showMap);
}

void KDMenuScreen::createFBButton() {
    mFBButton = addNew<ConnectButton>();
    // Placed by its centre, hence the half sizes. On a stage of 1000 by 600 its right edge is at
    // 930 and its lower edge at 582, just above the version line, which starts at 585.
    mFBButton->setPosition(stageWidth() - FB_BUTTON_MARGIN_X - mFBButton->getWidth() / 2,
                           stageHeight() * (1 - VERSION_HEIGHT_SHARE) - FB_BUTTON_GAP - mFBButton->getHeight() / 2);
    mFBButton->addEventListener(Event::TRIGGERED, this, &KDMenuScreen::onFBButtonTriggered);
}

void KDMenuScreen::createLogo() {
    const auto logo = addNew<KDImage>("logo_XL");
    logo->setTouchable(false);
    logo->alignPivot();
    logo->setPosition(stageWidth() / 2, stageHeight() * LOGO_CENTRE_SHARE);
}

void KDMenuScreen::showAppVersionInfo() {
    // The field is half the stage wide with its text against the right edge, so a longer version
    // grows to the left. On a stage of 1000, with a connection sign reaching 40, the text ends at
    // 952.
    const auto line =
        addNew<KDTextfield>(stageWidth() / 2, stageHeight() * VERSION_HEIGHT_SHARE, "v " + Utils::getAppVersion());
    line->setHAlign(HAlign::Right);
    line->setVAlign(VAlign::Bottom);
    // Clear of the connection sign, which shares the corner.
    line->setPosition(stageWidth() / 2 - VERSION_MARGIN - ConnectionIndicator::getReach(),
                      stageHeight() - line->getHeight());
}

// Buttons

void KDMenuScreen::refreshButtons() {
    // A connection change can arrive before the widgets are made.
    if (!mPlayButton) return;
    mPlayButton->setEnabled(isPlayable());
    // The spinner is only ever removed here. If the game stops being playable, the button is
    // disabled without one.
    if (isPlayable()) mPlayButton->showLoadingIcon(false);
    setFBButtonVisibility();
}

void KDMenuScreen::setFBButtonVisibility() {
    if (!mFBButton) return;
    // Signing in needs the internet as well as a playable game, whereas Play needs only the
    // latter.
    mFBButton->setEnabled(Utils::smInternetAvailable && isPlayable());
    mFBButton->setVisible(!isSocialSessionOpen());
}

// The button stays enabled: the sign-in dialog covers it, and one that is cancelled tells nobody.
void KDMenuScreen::onFBButtonTriggered() {
    // A session may have opened since the button was last refreshed. The tap then just hides the
    // button instead of signing in again.
    isSocialSessionOpen() ? setFBButtonVisibility() : InstanceMng::getFacebookPlugin()->login();
}

void KDMenuScreen::showMap() {
    SoundManager::getInstance().playSound(Constants::SOUND_CLICK, SoundManager::TYPE_SFX);
    dispatchEventWith(Navigation::GO_TO_MAP, true);
}

void KDMenuScreen::goBack() {
    InstanceMng::getApplication()->exitApp();
}

// News

bool KDMenuScreen::isCurrent() const {
    return InstanceMng::getCurrentScreen() == this;
}

void KDMenuScreen::checkNews() {
    // Runs both after loading and on connection changes, so a player who starts offline still gets
    // the news once connected.
    if (!ServerConnection::isOnline() || !isCurrent()) return;
    InstanceMng::getServerConnection()->getGameNews({this, &KDMenuScreen::onGameNews});
}

void KDMenuScreen::onGameNews(const nlohmann::json& record) {
    // The player may have moved on, or the screen may not be built yet, by the time the record
    // arrives.
    if (!isFullyLoaded() || !isCurrent()) return;
    const auto news = News::fromRecord(record);
    if (!news) return;
    // Expiry is judged by the server's time, so a wrong device clock has no effect. The lambda
    // captures `news` by value because this method may have returned before the time comes.
    InstanceMng::getServerConnection()->getServerTime(
        {this, [this, news](const Date& now) { showNews(*news, now.getTime()); }});
}

void KDMenuScreen::showNews(const News& news, std::int64_t serverTimeMs) {
    // Several requests can be under way after repeated connection changes, and the first panel
    // shown wins. An item whose expiry equals the server's time already counts as expired.
    if (mNewsPanel || !isCurrent() || news.expirationTimeMs <= static_cast<double>(serverTimeMs)) return;
    mNewsPanel = addNew<NewsPanel>(news.title, news.text, news.type);
    // Starts just below the stage, then slides up until its lower edge meets the bottom.
    mNewsPanel->setY(stageHeight());
    SpecialFX::createTransition(mNewsPanel, {0, stageHeight() - mNewsPanel->getHeight()}, NEWS_SLIDE_SECONDS);
}

}  // namespace brackmoor
