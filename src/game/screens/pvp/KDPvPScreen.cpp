/*
 * Builds the PvP hub and guards the ways into a match. Once the assets are loaded, the buttons and
 * the ranking panel are created and the operators' settings are requested, or defaults are applied
 * when offline. An online match passes local checks first, then asks the server for its game info,
 * and the reply either opens the set-up popup or explains the refusal. Results travel to the rest
 * of the game through static fields of PvPConnectionMng, PvPServerDefaults and Config, so they
 * outlive this screen.
 */
#include "game/screens/pvp/KDPvPScreen.h"

#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPServerDefaults.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/pvp/PvPRankingPanel.h"
#include "game/screens/pvp/StatLines.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDImageButton.h"

namespace brackmoor {
namespace {

/// The message line and the options tab keep the top of the stage.
constexpr double TOP_SHARE = 0.1;
constexpr double LEFT_SHARE = 0.03;
constexpr double LABEL_HEIGHT = 38;
constexpr Point LABEL_MARGIN = {24, 14};

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

bool isSocialSessionOpen() {
    return InstanceMng::getFacebookPlugin()->isSessionOpen();
}

void say(const char* textId) {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(textId));
}

// Compares a count of usable cards with the configured deck size; a count equal to that size is
// enough.
bool fillsADeck(int cards) {
    return cards >= Config::getConfig()->getDeckCardsAmount();
}

// Both online modes use this count. The offline mode counts with another function, so one
// collection need not pass both tests.
bool canBuildADeck() {
    return fillsADeck(DictionaryUtils::getCatalogCardsAmountCheckingRestrictions(owner()->getCardCollection()));
}

// Offsets arrive as doubles and are clamped before the cast, because casting a double beyond the
// range of int is undefined. So -5 becomes 0, 12.7 becomes 12 and 3e9 becomes 1000000.
RatingWindow windowOf(const PvPServerConfig& config) {
    const auto whole = [](double offset) { return static_cast<int>(std::clamp(offset, 0.0, 1e6)); };
    return RatingWindow{whole(config.defaultELOOffset), whole(config.eloIncreaseOffset), whole(config.eloMaxOffset)}
        .orConfigured();
}

// A free function that writes static fields alone, so the reply needs no live screen.
void onServerELOOffsetInfoReceived(const PvPServerConfig& config) {
    const RatingWindow window = windowOf(config);
    PvPConnectionMng::smEloOffset = window.start;
    PvPConnectionMng::smEloIncreasingOffset = window.step;
    PvPConnectionMng::smEloMaxOffset = window.limit;
}

// The lines start at y = 14 + 38 = 52 inside the button, just below its label.
void layUnderLabel(KDImageButton& button, const Ref<StatLines>& lines) {
    lines->setPosition(LABEL_MARGIN.x, LABEL_MARGIN.y + LABEL_HEIGHT);
    button.addChildToContents(lines);
}

// The values are read once, when the hub is built; nothing in this class updates them later.
Ref<StatLines> makePlayerRecord() {
    auto record = make<StatLines>();
    record->addLine("TID_PVP_GAMES", owner()->getMatchesPlayed());
    record->addLine("TID_PVP_VICTORIES", owner()->getMatchesWon());
    record->addLine("TID_PVP_RANK", owner()->getElo());
    return record;
}

}  // namespace

KDPvPScreen::KDPvPScreen() {
    mScreenName = Constants::PVP_SCREEN_NAME;
    mBGName = Constants::PVP_BG_NAME;
    mNeedsLoadingBar = true;
}

void KDPvPScreen::setResourcesToLoad() {
    Screen::setResourcesToLoad();
    loadAssets();
}

void KDPvPScreen::notifyAssetsLoaded() {
    Screen::notifyAssetsLoaded();
    // The buttons must come first: the queue statistics are laid on the random match button, and
    // refreshPlayPvPButtons works on the two online ones.
    createButtons();
    // The flag is static and holds the last settings received, so the statistics can appear before
    // the new reply comes.
    if (PvPServerDefaults::smServerDefaultShowMatchesStats) showQueueStats();
    mRankingPanel = make<PvPRankingPanel>();
    mRankingPanel->setPosition(stageWidth() / 2, stageHeight() * TOP_SHARE);
    // Index of the background plus one puts the panel right above the background and beneath what
    // was added before it.
    addChildAt(mRankingPanel, getChildIndex(mBGSprite) + 1);
    refreshPlayPvPButtons();
    // Offline, a default-constructed config goes through the same handler, so the window and the
    // statistics flag are set either way.
    ServerConnection::isOnline() ? requestServerConfig() : onInitialServerConfigReceived({});
}

void KDPvPScreen::unload() {
    disposeAll(mQueueStats, mPlayRandomButton, mPlayFriendButton, mShopButton, mRankingPanel);
    Screen::unload();
}

// Buttons

void KDPvPScreen::createButtons() {
    // Gives the lower left corner of a button, from which the next one hangs. Customize, random,
    // offline and friend thus form one column, and a change in one picture's height moves all
    // those below it.
    const auto under = [](const auto& button) { return Point{button->getBounds().x, button->getBounds().bottom()}; };

    const auto customize =
        addButton("pvp_cutomize_button", "TID_PVP_CUSTOMIZE", &KDPvPScreen::onCustomizePlayerTriggered,
                  {stageWidth() * LEFT_SHARE, stageHeight() * TOP_SHARE});
    layUnderLabel(*customize, makePlayerRecord());
    mPlayRandomButton =
        addButton("pvp_online_button", "TID_PVP_OPPONENT", &KDPvPScreen::onPlayRandomButtonTriggered, under(customize));
    const auto offline = addButton("pvp_splitscreen_button", "TID_PVP_OFFLINE",
                                   &KDPvPScreen::onPlayOfflineButtonTriggered, under(mPlayRandomButton));
    mPlayFriendButton =
        addButton("pvp_friend_button", "TID_PVP_FRIEND", &KDPvPScreen::onPlayFBFriendButtonTriggered, under(offline));
    // The shop button stands right of the friend button, with its top at the same height, the
    // bottom of the offline button.
    mShopButton = addButton("pvp_shop_button", "TID_PVP_SHOP", &KDPvPScreen::goToShop,
                            {mPlayFriendButton->getBounds().right(), under(offline).y});
    mShopButton->setEnabled(Utils::smInternetAvailable);
}

Ref<KDImageButton> KDPvPScreen::addButton(const char* picture, const char* labelId, Handler handler, Point corner) {
    auto button = make<KDImageButton>(Root::assets()->getTexture(picture), TextManager::getText(labelId));
    button->setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    button->setTextBounds({LABEL_MARGIN.x, LABEL_MARGIN.y, button->getWidth() - 2 * LABEL_MARGIN.x, LABEL_HEIGHT});
    // The position is the button's centre, while callers pass its upper left corner. A 300 by 80
    // button for the corner (30, 70) is placed at (180, 110).
    button->setPosition(corner.x + button->getWidth() / 2, corner.y + button->getHeight() / 2);
    button->addEventListener(Event::TRIGGERED, this, handler);
    addChildAt(button, getChildIndex(mBGSprite) + 1);
    return button;
}

void KDPvPScreen::refreshPlayPvPButtons(bool forceDisabled) {
    // A login or a left queue can be reported before createButtons has run. Both online buttons
    // are made there together, so testing one is enough.
    if (!mPlayRandomButton) return;
    const bool isBusy = PvPConnectionMng::smUserInPvPQueue || PvPConnectionMng::smUserSettingUpForMatch;
    const bool mayPlay = !forceDisabled && !isBusy && ServerConnection::isOnline();
    mPlayRandomButton->setEnabled(mayPlay);
    // The friend button needs an open social session on top of all that the random button needs.
    mPlayFriendButton->setEnabled(mayPlay && isSocialSessionOpen());
}

// What changes while the hub is shown

void KDPvPScreen::onConnectionChange() {
    Screen::onConnectionChange();
    // The shop button and the ranking panel used below are created in notifyAssetsLoaded, so
    // nothing may touch them earlier.
    if (!isFullyLoaded()) return;
    refreshPlayPvPButtons();
    mShopButton->setEnabled(Utils::smInternetAvailable);
    mRankingPanel->refreshRankingFBUI();
    // A regained connection fetches the settings again, which replaces the defaults applied while
    // offline.
    if (ServerConnection::isOnline()) requestServerConfig();
}

// Unlike onConnectionChange, this doesn't ask whether loading is done; the null checks here and in
// refreshPlayPvPButtons cover an early login.
void KDPvPScreen::onFacebookLogin() {
    if (mRankingPanel) mRankingPanel->refreshRankingFBUI();
    refreshPlayPvPButtons();
}

void KDPvPScreen::onPvPQueueLeft() {
    Screen::onPvPQueueLeft();
    refreshPlayPvPButtons();
}

void KDPvPScreen::requestRankingInfo() {
    if (mRankingPanel) mRankingPanel->requestRankingInfo();
}

// The operators' settings

void KDPvPScreen::requestServerConfig() {
    InstanceMng::getServerConnection()->getServerPvPConfig({this, &KDPvPScreen::onInitialServerConfigReceived});
}

void KDPvPScreen::onInitialServerConfigReceived(const PvPServerConfig& config) {
    // The settings are stored before the check below, so they count even when the screen can't
    // show anything yet.
    PvPServerDefaults::smWindow = windowOf(config);
    PvPServerDefaults::smServerDefaultShowMatchesStats = config.showMatchesStats;
    if (!config.showMatchesStats || !isFullyLoaded()) return;
    showQueueStats();
    mQueueStats->refresh();
}

void KDPvPScreen::showQueueStats() {
    // Both notifyAssetsLoaded and a settings reply come here, and a reply can come again after
    // each reconnection. The check keeps a second set of lines from being laid over the first.
    if (mQueueStats) return;
    mQueueStats = make<QueueStats>();
    layUnderLabel(*mPlayRandomButton, mQueueStats);
}

// Starting a match

void KDPvPScreen::onCustomizePlayerTriggered() {
    if (!ServerConnection::isLoggedIn()) {
        say("TID_CONNECTION_REQUIRED");
        return onConnectionLost();
    }
    // The profile can't be edited while the player waits in the queue.
    if (PvPConnectionMng::smUserInPvPQueue) return say("TID_PVP_FEATURE_BLOCKED");
    InstanceMng::getPopupMng()->openEditProfilePopup();
}

// The checks run from the cheapest obstacle to explain to the deck, and the first that fails
// decides the message. Nothing is changed until all have passed.
void KDPvPScreen::onPlayRandomButtonTriggered() {
    if (Root::assets()->isLoading()) return;
    if (!ServerConnection::isOnline()) return say("TID_CONNECTION_REQUIRED");
    if (!canBuildADeck()) return say("TID_DECKBUILDER_DECK_CRAFT");

    // The local default gives the search a starting offset until the reply overwrites it along
    // with the step and the limit.
    PvPConnectionMng::smEloOffset = Config::getConfig()->getELODefaultOffset();
    InstanceMng::getServerConnection()->getServerPvPConfig(&onServerELOOffsetInfoReceived);
    checkGameInfo(*mPlayRandomButton);
}

void KDPvPScreen::onPlayFBFriendButtonTriggered() {
    if (Root::assets()->isLoading()) return;
    if (!ServerConnection::isOnline()) return say("TID_CONNECTION_REQUIRED");
    if (!isSocialSessionOpen()) return say("TID_GEN_LOGIN_FACEBOOK");
    if (!canBuildADeck()) return say("TID_DECKBUILDER_DECK_CRAFT");

    // Set before the game info is known, so each refusal in onGameInfoCheckAckEnqueuePvP has to
    // clear it again. On success it stays set when the popup opens.
    PvPConnectionMng::smPlayingAgainstFBFriend = true;
    checkGameInfo(*mPlayFriendButton);
}

// Needs no connection and no game info, so it goes straight to its popup once the cards suffice.
void KDPvPScreen::onPlayOfflineButtonTriggered() {
    if (Root::assets()->isLoading()) return;
    if (!fillsADeck(DictionaryUtils::getCardsAmountPerCatalog(owner()->getCardCollection()))) {
        return say("TID_DECKBUILDER_DECK_CRAFT");
    }
    InstanceMng::getPopupMng()->openPlayPvPOfflinePopup();
}

void KDPvPScreen::checkGameInfo(KDImageButton& pressed) {
    // Disabled before the request goes out, so a second press can't send another while the first
    // is pending.
    pressed.setEnabled(false);
    const auto messageLine = InstanceMng::getLogPanel();
    // The message is persistent and stays until the reply handler removes it.
    messageLine->setLogText(TextManager::getText("TID_GEN_CHECKING_VERSION"), /*persistent=*/true, /*typed=*/false);
    showLoadingIcon(true, /*resources=*/false, HAlign::Right, VAlign::Center, {}, messageLine);
    InstanceMng::getServerConnection()->getGameInfo({this, &KDPvPScreen::onGameInfoCheckAckEnqueuePvP});
}

void KDPvPScreen::onGameInfoCheckAckEnqueuePvP(const GameInfo& info) {
    // Has to come before any new message, or it would remove that one instead.
    InstanceMng::getLogPanel()->removeLog();
    if (!info.pvpAvailable) {
        PvPConnectionMng::smPlayingAgainstFBFriend = false;
        return InstanceMng::getLogPanel()->setLogText(
            TextManager::replaceParameters("TID_PVP_NOT_AVAILABLE", {info.pvpUnavailableReason}));
    }

    // The server's times are stored in static fields before the popup opens, and also when the app
    // turns out to be outdated.
    Config::smPvPTurnTime = info.pvpTurnTime;
    Config::smPvPWaitingOpponentMoveTime = info.pvpOpponentWaitingTime;
    if (!info.isAppOutdated()) return InstanceMng::getPopupMng()->openPlayPvPOnlinePopup();

    say("TID_GEN_UPDATE_PVP");
    PvPConnectionMng::smPlayingAgainstFBFriend = false;
    // checkGameInfo disabled the pressed button; this gives it back if the player is still online
    // and not busy.
    refreshPlayPvPButtons();
    KDTracker::trackMiscAction(KDTracker::CATEGORY_MISC, KDTracker::ACTION_UPDATE_REQUIRED);
}

// Leaving

void KDPvPScreen::showMap() {
    dispatchEventWith(Navigation::GO_TO_MAP, true);
}

void KDPvPScreen::goToShop() {
    dispatchEventWith(Navigation::GO_TO_SHOP, true);
}

}  // namespace brackmoor
