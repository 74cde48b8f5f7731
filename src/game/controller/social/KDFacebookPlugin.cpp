#include "game/controller/social/KDFacebookPlugin.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/screens/Screen.h"
#include "game/utils/KDTracker.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Trace.h"
#include "platform/social/SocialNetwork.h"

namespace brackmoor {

std::string KDFacebookPlugin::getGraphPrefix() {
    return SocialNetwork::getGraphPrefix();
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
    std::erase_if(mNotificationsReceived, [id](const auto& notification) { return notification.id == id; });
}

void KDFacebookPlugin::onBackendLogin(bool success) {
    if (success) {
        notBuiltYet("ServerConnection::showSyncIcon");
        notBuiltYet("ServerConnection::getMe");
        return;
    }
    notBuiltYet("ServerConnection::createUser");
    if (const auto log = InstanceMng::getLogPanel()) log->setLogText(TextManager::getText("TID_LOGIN_FACEBOOK_FAIL"));
}

}  // namespace brackmoor
