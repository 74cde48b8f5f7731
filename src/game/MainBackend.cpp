// Main: the hand-over between the game on the device and the backend.

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ErrorReporter.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/menu/KDMenuScreen.h"
#include "game/userdata/UserDataMngOnline.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "platform/backend/Backend.h"
#include "platform/core/Error.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double BACKEND_PATIENCE_SECONDS = 3;
// As long as the backend lets any request be silent. A login that has neither ended nor failed by then holds the
// title no longer: the game is played offline, and the login merges its profile whenever it ends.
constexpr double LOGIN_PATIENCE_SECONDS = 10;
// A login that failed while the server's pings pass is tried again after the first of these, then after twice as long
// each time, up to the last: the monitor reports only changes, and while the pings pass it has none to report.
constexpr double LOGIN_RETRY_FIRST_SECONDS = 5;
constexpr double LOGIN_RETRY_MOST_SECONDS = 300;

void refreshScreen() {
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->onConnectionChange();
}

/// A session whose account could not be read was a failed login, which the next report of the connection tries again.
bool hasReadAccount() {
    return ServerConnection::isLoggedIn() && !ServerConnection::getAccountId().empty();
}

/// The notice that another user's progress has been loaded comes in the middle of a login, and is left to be read.
void clearMessageLine() {
    const auto log = InstanceMng::getLogPanel();
    if (log && log->getCurrentText() != TextManager::getText("TID_GEN_DATA_RESET")) log->removeLog();
}

}  // namespace

void Main::initializeServer() {
    const BackendConfig config{.apiKey = getApiKey(Config::PRODUCTION_BUILD),
                               .secret = getSecretKey(),
                               .address = Runtime::get().getSettings().get("api_address")};
    if (config.apiKey.empty() || config.secret.empty()) fail("Api key or secret key are empty.");
    Backend::start(config)->addEventListener(Backend::LOGIN_LAPSED, this, &Main::onLoginLapsed);
}

// Connectivity

void Main::onConnectionOK() {
    Utils::smInternetAvailable = true;
    mServerReachable = true;
    stopRetryingLogin();
    const auto server = InstanceMng::getServerConnection();
    if (server && Root::mRootInitialized && !hasReadAccount() && Config::smOnlineSyncOn) {
        waitForLogin();
        return server->loginUser();
    }

    checkGameVersion();
    if (!hasReadAccount()) return;
    InstanceMng::getUserDataMng()->persistenceSaveData();
    if (server) server->catchUpLevelScores(false);
    if (server) server->sendWaitingActivity();
}

// A server put back to an earlier copy of its data knows no login issued since, and a login lapses in time. Otherwise
// only a report of the connection or an activation would log in again, and neither need come while the game is played
// on, offline, with what it earns undelivered: the player is logged in again at once, as at the start, and the login
// delivers what the device holds.
void Main::onLoginLapsed() {
    const auto server = InstanceMng::getServerConnection();
    if (!server || !Root::mRootInitialized || !Config::smOnlineSyncOn) return;
    KDDebug::debugTrace("The login has lapsed: logging in again");
    server->loginUser();
}

void Main::onConnectionNotOK() {
    Utils::smInternetAvailable = false;
    mServerReachable = false;
    stopRetryingLogin();
    checkGameVersion();
}

void Main::manageOfflineErrors() {
    mErrorReporter->manageOfflineErrors();
}

// Login

// The version check that follows counts its own three seconds.
void Main::onLogin(bool online) {
    killDelayedCallsTo(this, &Main::gamePlayableTimeout);
    Utils::smInternetAvailable = online;
    if (online && Config::getConfig()->getModeOnline()) switchToOnlineUserData();
    online ? stopRetryingLogin() : retryLoginLater();
    checkGameVersion();
}

// Beyond waiting for the monitor to report the server reachable again: while its pings pass, a gateway that fails the
// login would otherwise keep the player offline for the rest of the run, with what they earn never delivered.
// On the runtime's timers, which a change of screen leaves alone.
void Main::retryLoginLater() {
    Timers::clear(std::exchange(mLoginRetry, 0));
    if (!mServerReachable || !Config::smOnlineSyncOn) return;
    mLoginRetrySeconds = mLoginRetrySeconds == 0 ? LOGIN_RETRY_FIRST_SECONDS
                                                 : std::min(2 * mLoginRetrySeconds, LOGIN_RETRY_MOST_SECONDS);
    mLoginRetry = Timers::setTimeout(1000 * mLoginRetrySeconds, {this, &Main::retryLogin});
}

void Main::stopRetryingLogin() {
    Timers::clear(std::exchange(mLoginRetry, 0));
    mLoginRetrySeconds = 0;
}

void Main::retryLogin() {
    mLoginRetry = 0;
    const auto server = InstanceMng::getServerConnection();
    if (server && Root::mRootInitialized && mServerReachable && !hasReadAccount() && Config::smOnlineSyncOn) {
        server->loginUser();
    }
}

void Main::switchToOnlineUserData() {
    InstanceMng::registerUserDataMng(make<UserDataMngOnline>(*InstanceMng::getUserDataMng()));
    if (!std::exchange(mServerEventListenersAdded, true)) {
        addExtensionsEventListeners();
        addFacebookEventListeners();
    }
    if (InstanceMng::getFacebookPlugin()->isSessionOpen()) {
        onFBLoginSuccessful();
    } else if (const auto title = as<KDMenuScreen>(InstanceMng::getCurrentScreen())) {
        title->refreshButtons();
    }

    InstanceMng::getUserDataMng()->persistenceSaveData();
    InstanceMng::getServerConnection()->catchUpLevelScores(true);
    InstanceMng::getServerConnection()->sendWaitingActivity();
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->setOnlineDataSynced(true);
    initializeSessionAnalytics();
    KDTracker::trackMiscAction(KDTracker::CATEGORY_MISC, KDTracker::ACTION_LOGGED_IN);
    clearMessageLine();
}

void Main::onFBLoginSuccessful() {
    const auto social = InstanceMng::getFacebookPlugin();
    const auto userData = InstanceMng::getUserDataMng();
    const auto owner = userData->getOwnerUserData();
    owner->setExtId(social->getFBId());
    userData->updatePlayerExtId();
    owner->setPhoto3D(nullptr);
    owner->setPhotoTexture(nullptr);

    userData->purgeFriendsData();
    social->getFriendsList();
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->onFacebookLogin();
    syncFBNotifications();
}

void Main::syncFBNotifications() {
    InstanceMng::getFacebookPlugin()->getFBNotificationsFromFB();
}

// The version check

// A time-out left by an earlier check still runs: each check gives way three seconds after it began.
void Main::checkGameVersion() {
    if (ServerConnection::isOnline()) {
        limitWaitForBackend();
        return InstanceMng::getServerConnection()->getGameInfo({this, &Main::onGameInfoCheckAck});
    }
    smGamePlayable = true;
    refreshScreen();
    clearMessageLine();
}

void Main::limitWaitForBackend() {
    delayedCall(BACKEND_PATIENCE_SECONDS, this, &Main::gamePlayableTimeout);
}

// The reachable server is asked for the version only once the player has logged in: the patience that the connection's
// first report was given would let the game be played in the middle of the login.
void Main::waitForLogin() {
    killDelayedCallsTo(this, &Main::gamePlayableTimeout);
    delayedCall(LOGIN_PATIENCE_SECONDS, this, &Main::gamePlayableTimeout);
}

void Main::onGameInfoCheckAck(const GameInfo& info) {
    killDelayedCallsTo(this, &Main::gamePlayableTimeout);
    smGamePlayable = !(info.updateRequired && info.isAppOutdated());
    if (!isGamePlayable()) InstanceMng::getPopupMng()->openUpdateRequiredPopup();
    refreshScreen();
    clearMessageLine();

    const auto log = InstanceMng::getLogPanel();
    if (log && isGamePlayable() && info.isAppOutdated()) {
        log->setLogText(TextManager::getText("TID_GEN_UPDATE_AVAILABLE"));
    }
}

void Main::gamePlayableTimeout() {
    smGamePlayable = true;
    refreshScreen();
}

}  // namespace brackmoor
