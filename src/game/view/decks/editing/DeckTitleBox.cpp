/*
 * Switches a heading between a label and a text input that share the same place on the box.
 * Whether the input is visible is the state that tells editing from showing: startEditing turns it
 * on, and commit turns it off and copies the typed text into the label in capitals. The Enter key,
 * a loss of focus and setEditable all end in commit, so an edit is kept however it ends.
 */
#include "game/view/decks/editing/DeckTitleBox.h"

#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Strings.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

namespace {

// No punctuation: the profile keeps all the names in one text, parted by colons and commas.
constexpr std::string_view NAME_CHARACTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
constexpr double FADE_SECONDS = 0.5;

}  // namespace

void DeckTitleBox::init() {
    mBox = addNew<KDImage>("deck_title_edit");
    const double width = mBox->getWidth();
    const double height = mBox->getHeight();

    mDeckTitleLabel = addNew<KDTextfield>(width * 0.9, height / 1.5);
    mDeckTitleLabel->setFontName(KDResourceMng::FONT_STD_ORANGE);
    mDeckTitleLabel->setPosition(centred(width, mDeckTitleLabel->getWidth()),
                                 centred(height, mDeckTitleLabel->getHeight()) + 2);
    mDeckTitleLabel->setTouchable(true);
    mDeckTitleLabel->addEventListener(TouchEvent::TOUCH, this, &DeckTitleBox::onLabelTouch);

    mEditButton = addNew<KDButton>(Root::assets()->getTexture("edit_button"));
    mEditButton->setPosition(width, height / 2);
    mEditButton->addEventListener(Event::TRIGGERED, this, &DeckTitleBox::startEditing);

    createInput();
    setTitle();
    setEditable(false);
}

// Made once and hidden, so the first commit, which comes from setEditable in init, finds nothing
// to take over.
void DeckTitleBox::createInput() {
    mInput = addNew<TextInput>(mBox->getWidth() * 0.9, mBox->getHeight() * 1.15);
    mInput->setPosition(centred(mBox->getWidth(), mInput->getWidth()), centred(mBox->getHeight(), mInput->getHeight()));
    mInput->setAllowedCharacters(NAME_CHARACTERS);
    // The limit on length comes from the configuration, while the permitted characters are fixed
    // above.
    mInput->setMaxChars(Config::getConfig()->getMaxDeckNameChars());
    mInput->setVisible(false);
    mInput->addEventListener(TextInput::ENTER, this, &DeckTitleBox::commit);
    mInput->addEventListener(TextInput::FOCUS_OUT, this, &DeckTitleBox::commit);
}

std::optional<Rectangle> DeckTitleBox::measure(const Matrix& toSpace) const {
    return toSpace.apply(mBox->getBounds());
}

// During an edit this is still the old name, since the label takes the new one only in commit.
const std::string& DeckTitleBox::getTitle() const {
    return mDeckTitleLabel->getText();
}

void DeckTitleBox::setTitle(const std::string& text) {
    mDeckTitleLabel->setText(toUpperCase(text.empty() ? TextManager::getText("TID_LEVEL_DECK_MYDECKS") : text));
}

void DeckTitleBox::setEditable(bool editable) {
    // Must come before the next line: commit shows the edit button again, which would undo a
    // setEditable(false) made in the middle of an edit.
    commit();
    mEditButton->setVisible(editable);
}

void DeckTitleBox::setLocked(bool locked) {
    mEditButton->setEnabled(!locked);
}

void DeckTitleBox::fade(bool in) {
    SpecialFX::tweenToAlpha(this, in ? ALPHA_SHOWN : ALPHA_HIDDEN, FADE_SECONDS, SpecialFX::ONCE);
}

void DeckTitleBox::onLabelTouch(TouchEvent& event) {
    // The visible button doubles as the sign that the title may be edited, so a tap on a mere
    // heading does nothing.
    if (event.isSingleTap(this) && mEditButton->isVisible()) startEditing();
}

void DeckTitleBox::startEditing() {
    mEditButton->setVisible(false);
    mDeckTitleLabel->setVisible(false);
    mInput->setVisible(true);
    // The label is hidden by now but keeps its text, so the input starts with the current name,
    // all of it selected for retyping.
    mInput->setText(getTitle());
    mInput->setFocus();
    mInput->selectAll();
}

void DeckTitleBox::commit() {
    // Also stops a second run for the same edit, for instance when Enter is followed by the loss
    // of focus. The input is hidden before its focus is cleared, so a FOCUS_OUT raised by that
    // call ends here too.
    if (!mInput->isVisible()) return;
    mInput->setVisible(false);
    mInput->clearFocus();
    mDeckTitleLabel->setText(toUpperCase(mInput->getText()));
    mDeckTitleLabel->setVisible(true);
    mEditButton->setVisible(true);
}

}  // namespace brackmoor
