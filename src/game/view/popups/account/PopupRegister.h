#pragma once

#include "game/view/popups/account/PopupAccountForm.h"

namespace brackmoor {

/// Completes a failed login to a registration, and waits to be told the result. It cannot be closed meanwhile.
class PopupRegister : public PopupAccountForm {
public:
    PopupRegister();

    /// What the form starts with. Call it before opening.
    void setup(const std::string& email, const std::string& password);

    void setInfoEditable(bool editable) override;
    void onRegistrationOK();
    void onRegistrationFailed(const std::string& error);

protected:
    void setResourcesToLoad() override;
    void createUI() override;
    void onAccept(Event& event) override;

private:
    /// Empty when all is well.
    std::string findProblem() const;

    Weak<TextInput> mUserNameInput;
    Weak<TextInput> mPasswordInput;
    Weak<TextInput> mConfirmationInput;
    std::string mEmail;
    std::string mPassword;
    bool mSetUp = false;
};

}  // namespace brackmoor
