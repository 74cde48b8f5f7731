/*
 * Runs the social login as a chain of callbacks, from the permissions through the player's
 * identity to the matching backend account, and fetches the friends list. Answers arrive later,
 * when the player may have logged out or changed, so the handlers compare them with the stored id
 * or the request flag before acting. Closing the session clears both, which is what turns late
 * answers away. The backend is asked to link or to log in only once the network has said who the
 * player is.
 */
#include "game/controller/social/FacebookPlugin.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/menu/KDMenuScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

using namespace JsonFields;

void announce(std::string_view textId) {
    if (const auto log = InstanceMng::getLogPanel()) log->setLogText(TextManager::getText(textId));
}

// Entries without an id are left out, since friends are looked up by it.
std::vector<SocialFriend> toFriends(const nlohmann::json& answer) {
    std::vector<SocialFriend> friends;
    for (const auto& entry : fieldOf(answer, "data")) {
        const SocialFriend person{textOf(entry, "id"), textOf(entry, "first_name"), isSet(entry, "installed")};
        if (!person.id.empty()) friends.push_back(person);
    }
    return friends;
}

// Looks only in the list that fits the friend's present state. Someone known as not playing who
// has since installed the game is therefore new if the playing list lacks them.
bool isNew(const SocialFriend& person) {
    const auto list = person.installed ? UserDataMng::FRIEND_PLAYING : UserDataMng::FRIEND_NOT_PLAYING;
    return !InstanceMng::getUserDataMng()->getFriendUserDataByExtId(person.id, list);
}

}  // namespace

// The network has to be started before its session is asked about. A session that is already open
// skips the permission steps and goes straight to the owner's identity.
void FacebookPlugin::init() {
    mFB->start(getAppID(), /*frictionless=*/true);
    if (isSessionOpen()) requestOwnerInfoToFB();
}

bool FacebookPlugin::isSessionOpen() const {
    return mFB->isSessionOpen() && Utils::smInternetAvailable;
}

// Logging in and out

void FacebookPlugin::login(const Callback<>& onSuccess, bool allowLoginUI) {
    KDFacebookPlugin::login(onSuccess, allowLoginUI);
    if (!Utils::isMobile()) return announce("TID_FACEBOOK_PLUGIN");
    // Asks the network itself and not isSessionOpen(), so a session kept while offline also counts
    // as open and is not closed below.
    if (mFB->isSessionOpen()) return;
    closeSession();  // one that lapsed by itself has left its owner behind
    mFB->openSession(allowLoginUI, {this, &FacebookPlugin::onReadPermissionsCallBack});
}

void FacebookPlugin::onReadPermissionsCallBack(bool success, bool userCancelled, const std::string& error) {
    KDFacebookPlugin::onReadPermissionsCallBack(success, userCancelled, error);
    if (success) mFB->requestPublishPermission({this, &FacebookPlugin::onPostPermissionsCallBack});
}

void FacebookPlugin::onPostPermissionsCallBack(bool success, bool userCancelled, const std::string& error) {
    KDFacebookPlugin::onPostPermissionsCallBack(success, userCancelled, error);
    // Refusing leave to post does not end the login: it goes on with posting switched off. Any
    // other failure stops here.
    if (!success && !userCancelled) return;
    InstanceMng::getUserDataMng()->getOwnerUserData()->setFBPostingOn(success);
    InstanceMng::getUserDataMng()->updateFlags();
    requestOwnerInfoToFB();
}

void FacebookPlugin::logout() {
    if (Utils::smInternetAvailable) {
        // Done first, so that the player's id is already cleared when the title screen refreshes
        // its buttons.
        closeSession();
        if (const auto map = KDMapScreen::current()) map->removeAllMapsProfilePictures();
        if (const auto title = as<KDMenuScreen>(InstanceMng::getCurrentScreen())) title->refreshButtons();
        InstanceMng::getUserDataMng()->purgeFriendsData();
        setNotificationsReceived({});
        announce("TID_FACEBOOK_LOGOUT");
    }
    KDFacebookPlugin::logout();
}

// Besides forgetting the player, this cancels what is under way: onOwnerInfo ignores answers once
// the flag is down, and onLinkedAccounts once the id is empty.
void FacebookPlugin::closeSession() {
    mFB->closeSessionAndClearToken();
    mFBId.clear();
    mFBFirstName.clear();
    mRequestsAccessTokenRef.clear();
    mOwnerInfoRequested = false;
}

// Who the player is, and which backend account is theirs

void FacebookPlugin::requestOwnerInfoToFB() {
    // The flag stays up after a good answer too, so further calls do nothing until closeSession
    // lowers it.
    if (std::exchange(mOwnerInfoRequested, true)) return;
    mFB->requestGraph("/me", {}, Get, {this, &FacebookPlugin::onOwnerInfo});
}

void FacebookPlugin::onOwnerInfo(const Json& answer) {
    if (!mOwnerInfoRequested) return;  // logged out meanwhile
    mFBId = textOf(answer, "id");
    mFBFirstName = textOf(answer, "first_name");
    if (mFBId.empty()) {
        // In this order: the next login asks again, but this one does not go round in circles.
        InstanceMng::getServerConnection()->loginUser();
        mOwnerInfoRequested = false;
        return;
    }

    const std::string& storedId = InstanceMng::getUserDataMng()->getOwnerUserData()->getExtId();
    // An empty or sample id belongs to nobody. With "12" stored and "34" answered, the device
    // still holds another player's data, and that player is logged out of the backend first.
    const bool isSomeoneElse = !storedId.empty() && storedId != UserData::SAMPLE_EXT_ID && storedId != mFBId;
    if (isSomeoneElse && ServerConnection::isLoggedIn()) {
        return Backend::get().logOut({this, &FacebookPlugin::onPreviousUserLoggedOut});
    }
    checkIfNeedsToLinkToFB();
}

void FacebookPlugin::onPreviousUserLoggedOut(bool success) {
    if (success) return checkIfNeedsToLinkToFB(/*didLogOut=*/true);
    announce("TID_LOGIN_FACEBOOK_FAIL");
    // Otherwise the new player's social identity would stay beside the previous player's backend
    // account.
    closeSession();
}

void FacebookPlugin::checkIfNeedsToLinkToFB(bool didLogOut) {
    if (!Utils::smInternetAvailable) return;
    // Without a backend login there is no current account to compare or link, so the search is
    // skipped.
    if (didLogOut || !ServerConnection::isLoggedIn()) return InstanceMng::getServerConnection()->loginUserViaFB();
    BackendRequests::searchAccounts("checkIfNeedsToLinkToFB",
                                    {.query = {{"credentials.fb_uid", mFBId}}, .limit = BackendRequests::FIRST_ONLY},
                                    {this, &FacebookPlugin::onLinkedAccounts});
}

// Three outcomes: no account has this id, so the current one is linked to it; the current one has
// it already, and the login is complete; another has it, and the game logs in to that one instead.
void FacebookPlugin::onLinkedAccounts(const Json& accounts) {
    if (mFBId.empty()) return;  // logged out meanwhile
    if (accounts.empty()) {
        return Backend::get().linkSocialId(mFBId, getAccessToken(), [](bool success) {
            KDDebug::debugTrace(success ? "Ok - account linked" : "Fail - account NOT linked");
            if (success) InstanceMng::getApplication()->onFBLoginSuccessful();
        });
    }
    const bool isOwnAccount = textOf(accounts.front(), "_id") == ServerConnection::getAccountId();
    isOwnAccount ? InstanceMng::getApplication()->onFBLoginSuccessful()
                 : InstanceMng::getServerConnection()->loginUserViaFB();
}

// Needs the id that onOwnerInfo stored.
void FacebookPlugin::BackendLoginViaFB() {
    Backend::get().logInWithSocialId(mFBId, getAccessToken(), {this, &FacebookPlugin::onBackendLogin});
}

// Friends

void FacebookPlugin::requestFriends(const SocialNetwork::Answer& onAnswer) {
    // The id is copied when the question is asked. If "12" asks and logs out before the answer
    // comes, mFBId is empty by then and the answer is dropped.
    const auto ifSameUser = [this, onAnswer, askedFor = mFBId](const Json& answer) {
        if (askedFor == mFBId) onAnswer(answer);
    };
    mFB->requestGraph("/me/friends", {{"fields", "installed,first_name"}}, Get, {this, ifSameUser});
}

void FacebookPlugin::getFriendsList() {
    requestFriends([](const Json& answer) { InstanceMng::getUserDataMng()->fillFriendsList(toFriends(answer)); });
}

// Friendships are made inside the game, so a new friend must not have to wait for the next login.
void FacebookPlugin::lookForNewFriends() {
    requestFriends([](const Json& answer) {
        const auto friends = toFriends(answer);
        // One new friend is enough to pass on the whole list, not just the newcomer. With none,
        // the friends data is left untouched.
        if (std::ranges::any_of(friends, isNew)) InstanceMng::getUserDataMng()->fillFriendsList(friends);
    });
}

}  // namespace brackmoor
