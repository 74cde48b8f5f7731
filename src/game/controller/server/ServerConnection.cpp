// ServerConnection: the session, the server's clock and logging in.

#include "game/controller/server/ServerConnection.h"

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMngOnline.h"
#include "game/utils/TimerUtil.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using JsonFields::textOf;
using KDDebug::debugTrace;

constexpr const char* TIME_SCRIPT = "now";

// Parsing runs without exceptions: a reply that is no JSON becomes a discarded value, whose "now"
// reads as an empty text. An Error from the conversion ends as no time, so the caller has one kind
// of failure to handle.
std::optional<Date> readServerTime(const std::string& reply) {
    try {
        return TimerUtil::convertServerUCTDateToDate(textOf(Json::parse(reply, nullptr, false), "now"));
    } catch (const Error&) {
        return std::nullopt;
    }
}

void announceLogin() {
    if (const auto log = InstanceMng::getLogPanel()) log->setLogText(TextManager::getText("TID_GEN_LOGGING"), true);
}

/// A player whose account the device's id no longer reaches takes their progress along, under a name that is free.
Json createProfile() {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    // Without an account id there is no earlier account to carry over, and the player starts with
    // just a random name.
    if (owner->getAccountId().empty()) return {{"playerName", Utils::generateRandomUserName()}};

    debugTrace("Creating user from the offline data");
    Json profile = UserDataMngOnline::buildBackendProfile(*owner);
    // "Ann" goes up as "Ann2".
    profile["playerName"] = textOf(profile, "playerName") + "2";
    return profile;
}

Json createUserObject() {
    Json profile = createProfile();
    // Set after the profile is built, so these values replace any that the offline data brought
    // along.
    profile["playerCreationDate"] = TimerUtil::currentTimeMillis();
    profile["playerCreationVersion"] = Utils::getAppVersion();
    return {{"credentials", {{"open_udid", Runtime::get().getDeviceId()}}}, {"profile", profile}};
}

}  // namespace

bool ServerConnection::isLoggedIn() {
    // The order matters: the backend is asked only once it has been started.
    return Backend::isStarted() && Backend::get().isLoggedIn();
}

bool ServerConnection::isOnline() {
    return Utils::smInternetAvailable && isLoggedIn();
}

std::string ServerConnection::getAccountId() {
    return Backend::isStarted() ? Backend::get().getAccountId() : "";
}

std::string ServerConnection::getPlatformId() {
    if (Utils::isIOS()) return "iOS";
    return Utils::isAndroid() ? "Android" : "";
}

bool ServerConnection::isEmailSyntaxOK(std::string_view text) {
    // A rough check for typing slips: both characters must occur, in any order and place, so
    // "a.b@c" passes.
    return contains(text, "@") && contains(text, ".");
}

bool ServerConnection::isPasswordSyntaxOK(std::string_view text) {
    return characterCount(text) >= MIN_PASSWORD_LENGTH;
}

void ServerConnection::dispose() {
    disposeAll(mLevelScores, mActivity, mGiftClaims);
}

namespace {

/// Where what waits for the server is kept across runs: nowhere, where the storage cannot be written to.
std::filesystem::path keptIn(const char* name) {
    const auto& runtime = Runtime::get();
    return runtime.isStorageWritable() ? runtime.getStorageFolder() / name : std::filesystem::path();
}

}  // namespace

ActivityOutbox& ServerConnection::activity() {
    if (!mActivity) mActivity = make<ActivityOutbox>(keptIn("activity.json"));
    return *mActivity;
}

GiftClaims& ServerConnection::giftClaims() {
    if (!mGiftClaims) mGiftClaims = make<GiftClaims>(keptIn("gift-claims.json"));
    return *mGiftClaims;
}

void ServerConnection::sendWaitingActivity() {
    activity().sendWaiting();
    giftClaims().resume();
}

void ServerConnection::showSyncIcon(bool show, HAlign horizontal, VAlign vertical) {
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->showLoadingIcon(show, false, horizontal, vertical);
}

void ServerConnection::getServerTime(const Callback<const Date&>& onTime, const Callback<>& onFailure) {
    if (!isOnline()) return;
    // The parameters are references that may be gone when the reply comes, so the closure holds
    // retained callbacks of its own.
    Backend::get().runScript(TIME_SCRIPT, [onTime = onTime.retained(), onFailure = onFailure.retained()](
                                              bool success, const std::string& reply) {
        const auto time = success ? readServerTime(reply) : std::nullopt;
        debugTrace(time ? "[getServerTime] - Ok Script: " + reply : "[getServerTime] - Fail");
        // A script that failed and a reply that holds no readable time end alike in onFailure.
        time ? onTime(*time) : onFailure();
    });
}

void ServerConnection::getRecordTime(const Callback<const Date&>& onTime) {
    const auto deviceTime = [onTime = onTime.retained()] { onTime(Date(TimerUtil::currentTimeMillis())); };
    // Has to be checked here: getServerTime returns silently when offline, calling neither
    // callback, and the record would never get its time.
    if (!isOnline()) return deviceTime();
    getServerTime(onTime, deviceTime);
}

// Logging in

void ServerConnection::loginUser() {
    // With syncing off no attempt begins, so onLogin is not called from here.
    if (!Config::smOnlineSyncOn) return;
    showSyncIcon(true);
    const auto social = InstanceMng::getFacebookPlugin();
    if (social->isSessionOpen()) {
        // An open session is not enough to log in. While the id or the token is lacking, the
        // plugin is asked for the owner's data instead.
        const bool knowsCredentials = !social->getFBId().empty() && !social->getAccessToken().empty();
        return knowsCredentials ? loginUserViaFB() : social->requestOwnerInfoToFB();
    }
    if (!Config::smSilentLoginON) return;
    announceLogin();
    Backend::get().logInWithDevice(Runtime::get().getDeviceId(), {this, &ServerConnection::onDeviceLogin});
}

void ServerConnection::onDeviceLogin(bool success) {
    debugTrace(success ? "Ok - SILENT LOGIN" : "Fail - SILENT LOGIN");
    showSyncIcon(false);
    // Any failure is taken to mean that the device has no account yet. What keeps this from going
    // round in circles is mUserCreated.
    success ? getMe() : createUser();
}

void ServerConnection::loginUserViaFB() {
    if (!Config::smOnlineSyncOn) return;
    debugTrace("[loginUserViaFB] - Logging in via the social network");
    showSyncIcon(true);
    announceLogin();
    InstanceMng::getFacebookPlugin()->BackendLoginViaFB();
}

void ServerConnection::getMe() {
    if (!isLoggedIn()) return debugTrace("getMe -> NOT CONNECTED!");
    showSyncIcon(true);
    // The answer's JSON is ignored, because onOwnAccount reads the profile from Backend.
    Backend::get().fetchOwnAccount({this, [this](bool success, const Json&) { onOwnAccount(success); }});
}

void ServerConnection::onOwnAccount(bool success) {
    // Every account is made with a name. One without is a broken answer, and merging it would wipe the player's cards.
    const bool isWhole = success && !textOf(Backend::get().getProfile(), "playerName").empty();
    debugTrace(isWhole ? "getMe - Ok, me.id: " + getAccountId() : "getMe - Fail");
    showSyncIcon(false);
    finishLogin(isWhole);
}

void ServerConnection::createUser() {
    // Allows one creation an attempt. If the device login fails, an account is made and the login
    // repeated; should that fail as well, this finds the flag set and gives up instead of making a
    // second account.
    if (std::exchange(mUserCreated, true)) return onUserCreationFailed();
    debugTrace("CREATING USER");
    Backend::get().createAccount(createUserObject(), {this, &ServerConnection::onUserCreated});
}

void ServerConnection::onUserCreated(bool success) {
    // A new account is not a session yet, so the login runs again and on success goes on to getMe.
    success ? loginUser() : onUserCreationFailed();
}

// Reached when the backend refuses the account, and when a second one would be needed within the
// same attempt.
void ServerConnection::onUserCreationFailed() {
    debugTrace("Create User - Fail");
    const auto social = InstanceMng::getFacebookPlugin();
    if (!social->isSessionOpen()) return finishLogin(false);
    // A social id that has no account, on a device that has one: the player goes back to the device's.
    social->logout();
    // mUserCreated is still set, so this round with the device's id cannot make an account. If it
    // fails too, the social session is closed by then and the attempt ends offline.
    loginUser();
}

void ServerConnection::finishLogin(bool online) {
    // Cleared before onLogin, so that a login started from there counts as a new attempt and may
    // create an account.
    mUserCreated = false;
    InstanceMng::getApplication()->onLogin(online);
}

void ServerConnection::refreshSessionOnActivate() {
    if (!isLoggedIn()) return loginUser();
    // The time is not used. The script serves to test whether the server still accepts the
    // session, and a failure leads to a new login.
    Backend::get().runScript(TIME_SCRIPT, {this, [this](bool success, const std::string&) {
                                               if (!success) loginUser();
                                           }});
}

}  // namespace brackmoor
