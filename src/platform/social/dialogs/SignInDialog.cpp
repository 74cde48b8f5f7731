/*
 * Collects a name and a password and posts them to log in, or to register and then log in.
 * submit() sends the fields and names the method that gets the answer; both paths end in
 * onSignedIn(). There adviceFor() decides by the HTTP status whether the user may try again on the
 * same dialog or the dialog finishes with the answer.
 */
#include "platform/social/dialogs/SignInDialog.h"

#include <nlohmann/json.hpp>

#include "platform/controls/TextInput.h"
#include "platform/core/Strings.h"
#include "platform/social/SocialClient.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

constexpr double LABEL_WIDTH = 170;
constexpr int MAX_NAME_LENGTH = 20;
constexpr int MAX_PASSWORD_LENGTH = 128;

// No advice means that the dialog ends: so it does for a success, but also for status 0, when no
// answer came.
std::optional<SocialText> adviceFor(int status) {
    switch (status) {
        case SocialClient::BAD_REQUEST: return SocialText::CredentialRules;
        case SocialClient::UNAUTHORIZED: return SocialText::WrongCredentials;
        case SocialClient::CONFLICT: return SocialText::NameTaken;
        case SocialClient::TOO_MANY_REQUESTS: return SocialText::TooManyTries;
        default: return std::nullopt;
    }
}

}  // namespace

SignInDialog::SignInDialog(const Answer& onAnswer) : SocialDialog(onAnswer) {}

SignInDialog::~SignInDialog() = default;

void SignInDialog::dispose() {
    SocialDialog::dispose();
    disposeAll(mNameInput, mPasswordInput);
}

void SignInDialog::compose() {
    constexpr double INPUT_WIDTH = CONTENT_WIDTH - LABEL_WIDTH - GAP;
    mNameInput = makeInput("social_name", INPUT_WIDTH, MAX_NAME_LENGTH);
    mPasswordInput = makeInput("social_password", INPUT_WIDTH, MAX_PASSWORD_LENGTH);
    mPasswordInput->setDisplayAsPassword(true);
    mNameInput->addEventListener(TextInput::ENTER, this, [this] { mPasswordInput->setFocus(); });
    mPasswordInput->addEventListener(TextInput::ENTER, this, &SignInDialog::signIn);

    addParagraph(translate(SocialText::Welcome));
    addRow({makeLabel(translate(SocialText::Name), LABEL_WIDTH, CONTROL_HEIGHT), mNameInput});
    addRow({makeLabel(translate(SocialText::Password), LABEL_WIDTH, CONTROL_HEIGHT), mPasswordInput});
    addActions({{SocialText::SignIn, "social_sign_in", {this, &SignInDialog::signIn}},
                {SocialText::Register, "social_register", {this, &SignInDialog::registerUser}, RED}});
    mNameInput->setFocus();
}

void SignInDialog::signIn() {
    // Enter in the password field also leads here, and the keyboard is not held back by a busy
    // sheet that ignores touches. Without the check, a second login could go out while the first
    // is awaited.
    if (!isBusy()) submit("/social/login", &SignInDialog::onSignedIn);
}

void SignInDialog::registerUser() {
    submit("/social/register", &SignInDialog::onRegistered);
}

void SignInDialog::submit(const char* path, Step next) {
    setBusy(true);
    // Spaces around the name are dropped; those in the password count and are sent as typed.
    const Json credentials = {{"name", trim(mNameInput->getText())}, {"password", mPasswordInput->getText()}};
    // A client without a token sends no Authorization header.
    SocialClient().call("POST", path, credentials, {this, next});
}

void SignInDialog::onRegistered(int status, const Json& answer) {
    if (isFinished()) return;
    // A failed registration is treated like a failed login, so a status of 409 says that the name
    // is taken. After a success, the login reads the fields again and the dialog stays busy.
    answer.contains("error") ? onSignedIn(status, answer) : submit("/social/login", &SignInDialog::onSignedIn);
}

void SignInDialog::onSignedIn(int status, const Json& answer) {
    if (isFinished()) return;
    const auto advice = adviceFor(status);
    if (!advice) return finish(answer);
    // The sheet takes touches again and the fields keep their text, so the user can correct it.
    setBusy(false);
    tell(*advice);
}

}  // namespace brackmoor
