/*
 * Offers a registration that starts with the address and password of a login attempt and asks for
 * a user name and the password once more. setup has to come before the UI is built, because
 * createUI copies the stored values into the inputs. Accepting runs the local checks and starts a
 * wait; onRegistrationOK and onRegistrationFailed both end that wait and close the popup.
 */
#include "game/view/popups/account/PopupRegister.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using TextManager::getText;
using TextManager::replaceParameters;

constexpr double WAIT_MS = 12'000;
constexpr std::size_t MIN_USER_NAME_LENGTH = 4;

// Shares of the panel's width.
constexpr double LEFT = 0.08;
// The columns leave equal margins: the left one ends at 0.08 + 0.4 = 0.48, and the right one at
// 0.52 + 0.4 = 0.92, which leaves 0.08 again.
constexpr double RIGHT = 0.52;
constexpr double INPUT_WIDTH = 0.4;

}  // namespace

PopupRegister::PopupRegister()
    : PopupAccountForm(KDPopupMng::REGISTER_POPUP_NAME, "TID_PVP_LAST_STEP", "TID_GEN_REGISTER") {}

void PopupRegister::setup(const std::string& email, const std::string& password) {
    mEmail = email;
    mPassword = password;
    mSetUp = true;
}

void PopupRegister::setResourcesToLoad() {
    // Requests nothing until setup has supplied the values.
    if (mSetUp) PopupAccountForm::setResourcesToLoad();
}

void PopupRegister::createUI() {
    using enum InputKind;
    PopupAccountForm::createUI();
    addInput("email", Email, getText("TID_GEN_EMAIL_CURRENT"), LEFT, 0, INPUT_WIDTH)->setText(mEmail);
    mUserNameInput = addInput("userName", UserName, replaceParameters("TID_GEN_USER_ENTER", {MIN_USER_NAME_LENGTH}),
                              RIGHT, 0, INPUT_WIDTH);
    mPasswordInput = addInput("password", Password, getText("TID_GEN_PASSWORD_CURRENT"), LEFT, 1, INPUT_WIDTH);
    mPasswordInput->setText(mPassword);
    mConfirmationInput = addInput("confirmation", Password, getText("TID_GEN_PASSWORD_CONFIRM"), RIGHT, 1, INPUT_WIDTH);
}

void PopupRegister::setInfoEditable(bool editable) {
    PopupAccountForm::setInfoEditable(editable);
    // The close button follows the inputs, so it comes back together with them when a wait ends
    // without a result.
    enableCloseButton(editable);
}

// The first failure wins, in the order connection, name, passwords, so the player sees one message
// at a time. With a minimum of 4, "Ann" is refused and "Anna" goes on to the password comparison.
std::string PopupRegister::findProblem() const {
    if (!Utils::smInternetAvailable) return getText("TID_GEN_REGISTER_CONNECTION");
    if (characterCount(mUserNameInput->getText()) < MIN_USER_NAME_LENGTH) {
        return replaceParameters("TID_GEN_USER_MIN", {MIN_USER_NAME_LENGTH});
    }
    return mPasswordInput->getText() != mConfirmationInput->getText() ? getText("TID_GEN_PASSWORD_MISMATCH") : "";
}

void PopupRegister::onAccept(Event& event) {
    event.stopImmediatePropagation();
    if (const std::string problem = findProblem(); !problem.empty()) return showMessage(problem);
    startWait(WAIT_MS, "TID_GEN_REGISTRING", "TID_GEN_REGISTER_FAIL");
    InstanceMng::getCurrentScreen()->showLoadingIcon(true, false, HAlign::Center, VAlign::Center, {}, this);
}

void PopupRegister::onRegistrationOK() {
    cancelWait();
    showMessage(getText("TID_GEN_REGISTER_SUCCESS"));
    closePopup();
}

void PopupRegister::onRegistrationFailed(const std::string& error) {
    cancelWait();
    showMessage(getText("TID_GEN_USER_FAIL") + " - err: " + error);
    closePopup();
}

}  // namespace brackmoor
