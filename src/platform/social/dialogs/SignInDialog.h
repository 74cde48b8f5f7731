#pragma once

#include "platform/social/dialogs/SocialDialog.h"

namespace brackmoor {

/// Signs in with a name and a password, or registers them first. Answers {"access_token"}.
/// What the user can put right is said on the dialog; any other failure ends it.
class SignInDialog : public SocialDialog {
public:
    explicit SignInDialog(const Answer& onAnswer);
    ~SignInDialog() override;
    void dispose() override;

private:
    using Step = void (SignInDialog::*)(int, const Json&);

    void compose() override;
    void signIn();
    void registerUser();
    void submit(const char* path, Step next);
    void onRegistered(int status, const Json& answer);
    void onSignedIn(int status, const Json& answer);

    Ref<TextInput> mNameInput;
    Ref<TextInput> mPasswordInput;
};

}  // namespace brackmoor
