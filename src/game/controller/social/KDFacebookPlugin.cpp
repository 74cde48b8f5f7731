/*
 * Builds the addresses and the id used towards the social network, tracks the steps of logging in,
 * and holds the requests received from friends. The callback given at login is stored and runs
 * only when the answer about posting arrives; the answer about reading is merely tracked. Once the
 * backend login is settled, the server connection fetches the player's data or creates a user.
 */
#include "game/controller/social/KDFacebookPlugin.h"

#include <array>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/screens/Screen.h"
#include "game/utils/KDTracker.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Strings.h"
#include "platform/runtime/Runtime.h"
#include "platform/social/SocialNetwork.h"

namespace brackmoor {

std::string KDFacebookPlugin::getGraphPrefix() {
    return SocialNetwork::getGraphPrefix();
}

std::string KDFacebookPlugin::getPictureUrl(const std::string& extId) {
    constexpr const char* FACEBOOK_PIC_SUFFIX = "/picture?width=64&height=64";
    // The id "42" gives the prefix plus "42/picture?width=64&height=64". Encoding keeps a "/" or
    // "?" in an id from changing the path.
    return getGraphPrefix() + (extId.empty() ? "sample" : percentEncode(extId)) + FACEBOOK_PIC_SUFFIX;
}

std::string KDFacebookPlugin::getAppID() {
    constexpr std::array BY_ENVIRONMENT = {"social_app_id_development", "social_app_id_staging",
                                           "social_app_id_production"};
    // The active environment is the index, so the names must keep the order of its codes.
    return Runtime::get().getSettings().get(BY_ENVIRONMENT[Config::ENVIRONMENT_ACTIVE]);
}

void KDFacebookPlugin::login(const Callback<>& onSuccess, bool /*allowLoginUI*/) {
    mOnSuccessFunction = onSuccess;
    KDTracker::trackMiscAction(KDTracker::CATEGORY_MISC, KDTracker::ACTION_FB_LOGIN);
}

void KDFacebookPlugin::logout() {
    KDTracker::trackMiscAction(KDTracker::CATEGORY_MISC, KDTracker::ACTION_FB_LOGOUT);
}

void KDFacebookPlugin::onReadPermissionsCallBack(bool success, bool /*userCancelled*/, const std::string& error) {
    if (success) {
        KDTracker::trackMiscAction(KDTracker::CATEGORY_MISC, KDTracker::ACTION_FB_READ_OK);
    } else if (!error.empty()) {
        // A failure without an error text goes untracked.
        KDTracker::trackMiscAction(KDTracker::CATEGORY_MISC, KDTracker::ACTION_FB_READ_KO);
    }
}

// A player who will not let the game post is logged in all the same.
void KDFacebookPlugin::onPostPermissionsCallBack(bool success, bool userCancelled, const std::string& /*error*/) {
    if (success || userCancelled) mOnSuccessFunction();
}

void KDFacebookPlugin::setNotificationsReceived(std::vector<SocialNotification> notifications) {
    mNotificationsReceived = std::move(notifications);
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->updateNotificationsButtonAmount();
}

void KDFacebookPlugin::removeNotification(const std::string& id) {
    // The id is captured by copy: a caller may pass the id of an entry in this very list, which
    // erasing overwrites.
    std::erase_if(mNotificationsReceived, [id](const auto& notification) { return notification.id == id; });
}

void KDFacebookPlugin::onBackendLogin(bool success) {
    const auto server = InstanceMng::getServerConnection();
    if (success) {
        server->showSyncIcon(false);
        return server->getMe();
    }
    server->createUser();
    if (const auto log = InstanceMng::getLogPanel()) log->setLogText(TextManager::getText("TID_LOGIN_FACEBOOK_FAIL"));
}

}  // namespace brackmoor
