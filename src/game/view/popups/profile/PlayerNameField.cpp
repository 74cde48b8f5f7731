/*
 * Shows the player's name and lets them change it in place. A tap on the plate swaps the label for
 * a text input, and losing focus submits the text and swaps them back. A name that is long enough
 * goes to the server, and the account is renamed only when the answer says it is free. The label
 * shows the typed text meanwhile, so it can differ from the account's name.
 */
#include "game/view/popups/profile/PlayerNameField.h"

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Strings.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

// In a raw string the quote and the backslash need no escape. The space after the opening bracket
// belongs to the list, so names can't contain spaces; hyphen and underscore are not in it and stay
// allowed.
constexpr std::string_view REFUSED_CHARACTERS = R"( !"#$%&'()*+,./:;<=>?@[\]^`{|}~¡¨ª¬´·º¿€)";
constexpr Rgb TAKEN_COLOR = 0xFF0000;

void renameOwner(const std::string& typedName) {
    const auto userData = InstanceMng::getUserDataMng();
    const auto owner = userData->getOwnerUserData();
    // Tracked before setName, while the owner still has the old name. The new one is tracked as
    // typed but stored in lower case: "Anna" becomes "anna", and the server is sent the stored
    // form.
    KDTracker::trackMiscAction(KDTracker::CATEGORY_MISC, KDTracker::ACTION_NICK_CHANGED,
                               {{"oldNick", owner->getName()}, {"newNick", typedName}});
    owner->setName(toLowerCase(typedName));
    userData->updatePlayerName();
    InstanceMng::getServerConnection()->updateNick(owner->getName());
}

}  // namespace

void PlayerNameField::init() {
    mPlate = addNew<KDImage>(NAME_CHANGE_BG_ASSET_NAME);
    mUsernameLabel = addNew<KDTextfield>(mPlate->getWidth() * 0.76, mPlate->getHeight(),
                                         InstanceMng::getUserDataMng()->getOwnerUserData()->getName(), WHITE,
                                         KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mUsernameLabel->setFontName(KDResourceMng::FONT_STD_DESC);
    // The label takes 76% of the plate: on a plate 200 wide it is 152 wide and starts at 24.
    mUsernameLabel->setX(centred(mPlate->getWidth(), mUsernameLabel->getWidth()));
    mPlate->addEventListener(TouchEvent::TOUCH, this, &PlayerNameField::onLabelTouch);
}

void PlayerNameField::dispose() {
    disposeAll(mUsernameTextInput, mUsernameLabel, mPlate);
    Component::dispose();
}

bool PlayerNameField::isEmpty() const {
    // Looks at the label, not at the input, so text still being typed does not count. After a name
    // that was too short the label is empty.
    return mUsernameLabel->getText().empty();
}

void PlayerNameField::sayNameTooShort() {
    InstanceMng::getLogPanel()->setLogText(TextManager::replaceParameters("TID_GEN_USER_MIN", {MIN_NAME_CHARS}));
}

void PlayerNameField::onLabelTouch(TouchEvent& event) {
    if (!event.isSingleTap(mPlate)) return;
    // The input is made on the first tap and used again for later ones.
    if (!mUsernameTextInput) createInput();
    mUsernameLabel->setVisible(false);
    mUsernameTextInput->setVisible(true);
    mUsernameTextInput->setFocus();
}

void PlayerNameField::createInput() {
    mUsernameTextInput = addNew<TextInput>(mPlate->getWidth(), mPlate->getHeight());
    mUsernameTextInput->setRefusedCharacters(REFUSED_CHARACTERS);
    mUsernameTextInput->setMaxChars(Config::getConfig()->getMaxPlayerNameChars());
    mUsernameTextInput->setText(mUsernameLabel->getText());
    mUsernameTextInput->addEventListener(TextInput::FOCUS_IN, {mUsernameTextInput, &TextInput::selectAll});
    // Enter only gives up the focus, and FOCUS_OUT calls submit. Pressing Enter and tapping
    // elsewhere thus take the same path.
    mUsernameTextInput->addEventListener(TextInput::ENTER, {mUsernameTextInput, &TextInput::clearFocus});
    mUsernameTextInput->addEventListener(TextInput::FOCUS_OUT, this, &PlayerNameField::submit);
}

void PlayerNameField::submit() {
    if (!mUsernameTextInput) return;

    const std::string name = mUsernameTextInput->getText();
    // A name of exactly MIN_NAME_CHARS is accepted. A shorter one is wiped from the input and
    // never reaches the server.
    if (characterCount(name) < MIN_NAME_CHARS) {
        sayNameTooShort();
        mUsernameTextInput->setText("");
    } else {
        // The answer comes later, when the input may hold other text, so the lambda keeps its own
        // copy of the name. The check uses lower case, the form in which the name is stored.
        InstanceMng::getServerConnection()->checkIfNickAvailable(
            toLowerCase(name),
            {this, [this, name](bool available, const std::string&) { onNickReceivedFromServer(available, name); }});
    }
    // Copied without waiting for the server; onNickReceivedFromServer only sets the colour
    // afterwards.
    mUsernameLabel->setText(mUsernameTextInput->getText());
    mUsernameLabel->setVisible(true);
    mUsernameTextInput->setVisible(false);
}

void PlayerNameField::onNickReceivedFromServer(bool available, const std::string& name) {
    if (available) renameOwner(name);
    // The label may be gone when the answer arrives, but the rename and the log message don't need
    // it. A taken name stays in the label in red, and a later free one turns it white again.
    if (mUsernameLabel) mUsernameLabel->setColor(available ? WHITE : TAKEN_COLOR);
    InstanceMng::getLogPanel()->setLogText(
        TextManager::getText(available ? "TID_DATA_SAVED" : "TID_NAME_NOT_AVAILABLE"));
}

}  // namespace brackmoor
