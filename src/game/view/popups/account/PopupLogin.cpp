/*
 * Collects an e-mail address and a password, checks their form locally and then waits to be told
 * how the login went. Accepting sends nothing: it stores the two values and starts the wait, which
 * ends in onLoginOK, in onLoginFailed or by running out of time.
 */
#include "game/view/popups/account/PopupLogin.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/view/components/LogPanel.h"
#include "platform/controls/TextInput.h"

namespace brackmoor {
namespace {

using TextManager::getText;

constexpr double WAIT_MS = 9000;

}  // namespace

PopupLogin::PopupLogin() : PopupAccountForm(KDPopupMng::LOGIN_POPUP_NAME, "TID_GEN_LOGIN_IDLE", "TID_GEN_LOGIN") {}

void PopupLogin::createUI() {
    PopupAccountForm::createUI();
    mEmailInput = addInput("email", InputKind::Email, getText("TID_GEN_EMAIL_CURRENT"), 0.25, 0, 0.5);
    mPasswordInput = addInput("password", InputKind::Password, getText("TID_GEN_PASSWORD_CURRENT"), 0.25, 1, 0.5);
}

void PopupLogin::onAccept(Event& event) {
    event.stopImmediatePropagation();
    if (!ServerConnection::isPasswordSyntaxOK(mPasswordInput->getText())) {
        return showMessage(
            TextManager::replaceParameters("TID_GEN_PASSWORD_MIN", {ServerConnection::MIN_PASSWORD_LENGTH}));
    }
    // The test looks for an @ and nothing more: "a@b" passes, "ab" does not.
    if (mEmailInput->getText().find('@') == std::string::npos) return showMessage(getText("TID_GEN_VALID_EMAIL"));

    // Stored only after both checks have passed, because onLoginFailed hands these copies to the
    // registration form.
    mEmail = mEmailInput->getText();
    mPassword = mPasswordInput->getText();
    startWait(WAIT_MS, "TID_GEN_LOGGING", "TID_GEN_LOGIN_PROBLEM");
    InstanceMng::getCurrentScreen()->showLoadingIcon(true, false, HAlign::Right, VAlign::Center, {},
                                                     InstanceMng::getLogPanel());
}

void PopupLogin::onLoginOK() {
    cancelWait();
    showMessage(getText("TID_GEN_LOGGED"));
    closePopup();
}

void PopupLogin::onLoginFailed() {
    // Ends the wait before leaving, so that its time-out cannot report a problem while the
    // registration form takes over.
    cancelWait();
    closePopup({InstanceMng::getPopupMng(), &KDPopupMng::openRegisterPopup, mEmail, mPassword});
}

}  // namespace brackmoor
