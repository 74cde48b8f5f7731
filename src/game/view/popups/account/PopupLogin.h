#pragma once

#include "game/view/popups/account/PopupAccountForm.h"

namespace brackmoor {

/// Asks for an e-mail address and a password, and waits to be told the result.
class PopupLogin : public PopupAccountForm {
public:
    PopupLogin();

    void onLoginOK();
    /// Goes on to the registration form, with what was entered.
    void onLoginFailed();

protected:
    void createUI() override;
    void onAccept(Event& event) override;

private:
    Weak<TextInput> mEmailInput;
    Weak<TextInput> mPasswordInput;
    // Of the last valid attempt.
    std::string mEmail;
    std::string mPassword;
};

}  // namespace brackmoor
