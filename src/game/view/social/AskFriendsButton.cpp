/*
 * Runs one button with two uses, chosen at each tap by whether the social session is open: it logs
 * in, or it calls the given callback. Login reports back to showSession, which gives the button
 * its asking look.
 */
#include "game/view/social/AskFriendsButton.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/resources/KDAssetManager.h"
#include "game/utils/Utils.h"
#include "game/view/components/buttons/KDMenuButton.h"

namespace brackmoor {

void AskFriendsButton::init() {
    mButton = addNew<KDMenuButton>("social_blue_button", TextManager::getText("TID_GEN_LOGIN_FACEBOOK"),
                                   Callback<Event&>(this, &AskFriendsButton::trigger), "facebook_icon_small");
    setEnabled(Utils::smInternetAvailable);
}

void AskFriendsButton::dispose() {
    disposeAll(mButton);
    Component::dispose();
}

void AskFriendsButton::trigger() {
    const auto social = InstanceMng::getFacebookPlugin();
    social->isSessionOpen() ? mAsk() : social->login({this, &AskFriendsButton::showSession});
}

// Does nothing before init has made the button. Ending with showSession also catches a session
// that was opened elsewhere.
void AskFriendsButton::setEnabled(bool enabled) {
    if (!mButton) return;
    mButton->setEnabled(enabled);
    showSession();
}

// Changes the look one way only: without a session the button is left as it is.
void AskFriendsButton::showSession() {
    if (!mButton || !InstanceMng::getFacebookPlugin()->isSessionOpen()) return;
    mButton->changeExtraLeftImageTexture(Root::assets()->getTexture(mIconName));
    mButton->updateText(TextManager::getText("TID_SOCIAL_ASK_FRIENDS"));
}

}  // namespace brackmoor
