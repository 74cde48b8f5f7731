/*
 * Signs the player out only after the confirming popup has closed: `onAccept` stores `signOut` as
 * the closing callback, and `signOut` ends the session and retitles the social entry of the
 * settings behind it. The refusal for a missing connection is static, and `PopupSettings` uses it
 * too.
 */
#include "game/view/popups/settings/PopupLogoutFromFB.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "game/view/popups/settings/PopupSettings.h"

namespace brackmoor {

void PopupLogoutFromFB::refuseForLackOfConnection() {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_CONNECTION_REQUIRED"));
    InstanceMng::getCurrentScreen()->onConnectionLost();
}

void PopupLogoutFromFB::onAccept(Event& event) {
    PopupStandard::onAccept(event);
    mOnClosedFunction = {this, &PopupLogoutFromFB::signOut};
}

void PopupLogoutFromFB::signOut() {
    // Connection and session are tested again, since either may have gone while the popup was
    // open.
    if (!Utils::smInternetAvailable) return refuseForLackOfConnection();
    const auto social = InstanceMng::getFacebookPlugin();
    if (!social->isSessionOpen()) return;

    social->logout();
    if (const auto settings = as<PopupSettings>(InstanceMng::getPopupMng()->getPopupInBackground())) {
        settings->updateSettingsText(TextManager::getText("TID_SETTINGS_SIGNIN"));
    }
}

}  // namespace brackmoor
