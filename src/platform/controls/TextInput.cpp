/*
 * Edits one line of text held as UTF-32 characters, with two indices into it: the caret and the
 * anchor, between which the selection lies. Touches and keys move these indices, while typing and
 * erasing pass through `replaceSelection`, which changes the text and dispatches the change event.
 * Changes of text, caret, format, size or focus end in `refresh`, which sets the field, the
 * selection and the caret bar from that state. The field only displays and measures; the text
 * itself is never read back from it.
 */
#include "platform/controls/TextInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Strings.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

constexpr double BORDER = 2;
constexpr double MARGIN = 10;
constexpr double CARET_WIDTH = 2;
constexpr double CARET_HEIGHT_SHARE = 1.15;  // of the font size
constexpr double CARET_BLINK_SECONDS = 0.5;
constexpr double SELECTION_ALPHA = 0.45;
constexpr char32_t MASK_CHARACTER = U'*';
constexpr char32_t DELETE_CHARACTER = 0x7F;

void setFrame(DisplayObject& object, const Rectangle& frame) {
    object.setPosition(frame.x, frame.y);
    object.setSize(frame.width, frame.height);
}

}  // namespace

TextInput::TextInput(double width, double height)
    : mBorder(make<Quad>(1, 1)),
      mBackground(make<Quad>(1, 1, Theme::current().inputBackground)),
      mWindow(make<Sprite>()),
      mSelection(make<Quad>(1, 1, Theme::current().accent)),
      mField(make<TextField>(0, 0)),
      mCaretBar(make<Quad>(1, 1)),
      mSize{width, height} {
    mSelection->setAlpha(SELECTION_ALPHA);
    mField->setAutoSize(AutoSize::Horizontal);
    mWindow->setTouchable(false);
    // The order of the children puts the selection behind the text and the caret in front of it.
    mWindow->addChild(mSelection);
    mWindow->addChild(mField);
    mWindow->addChild(mCaretBar);
    addChild(mBorder);
    addChild(mBackground);
    addChild(mWindow);
    setTextFormat(Theme::current().inputText);

    addEventListener(TouchEvent::TOUCH, this, &TextInput::onTouch);
    addEventListener(InputEvent::TEXT_TYPED, this, &TextInput::onTextTyped);
    addEventListener(InputEvent::KEY_PRESSED, this, &TextInput::onKeyPressed);
    addEventListener(FOCUS_IN, this, &TextInput::refresh);
    addEventListener(FOCUS_OUT, this, &TextInput::refresh);
    addEventListener(Event::ADDED_TO_STAGE, this, &TextInput::onAddedToStage);
    addEventListener(Event::ENTER_FRAME, this, &TextInput::blinkCaret);
}

void TextInput::dispose() {
    Sprite::dispose();
    clearFocus();
}

std::string TextInput::getText() const {
    return encodeUtf8(mText);
}

// Leaves the caret behind the last character with nothing selected, and dispatches no change
// event.
void TextInput::setText(const std::string& text) {
    mText = decodeUtf8(text);
    moveCaret(mText.size());
}

void TextInput::setAllowedCharacters(std::string_view characters) {
    mAllowed = decodeUtf8(characters);
}

void TextInput::setRefusedCharacters(std::string_view characters) {
    mRefused = decodeUtf8(characters);
}

void TextInput::setDisplayAsPassword(bool masked) {
    mMasked = masked;
    refresh();
}

void TextInput::setTextFormat(const TextFormat& format) {
    format.applyTo(*mField);
    mCaretBar->setColor(format.color);
    refresh();
}

void TextInput::setWidth(double width) {
    mSize.x = width;
    refresh();
}

void TextInput::setHeight(double height) {
    mSize.y = height;
    refresh();
}

void TextInput::setFocus() {
    const auto stage = getStage();
    // Without a stage the wish is only noted, and `onAddedToStage` calls this again; `clearFocus`
    // withdraws it.
    mFocusPending = !stage;
    if (stage) stage->setFocus(this);
}

void TextInput::clearFocus() {
    mFocusPending = false;
    // Checked first, so that an input without the focus does not take it from another object.
    if (hasFocus()) Stage::current()->setFocus(nullptr);
}

bool TextInput::hasFocus() const {
    const auto stage = Stage::current();
    return stage && stage->getFocus() == this;
}

void TextInput::selectAll() {
    mAnchor = 0;
    mCaret = mText.size();
    refresh();
}

void TextInput::onAddedToStage() {
    if (mFocusPending) setFocus();
}

// The caret is placed before the focus is taken, so that a focus listener may select the text.
void TextInput::onTouch(TouchEvent& event) {
    const auto touch = event.getTouch(this);
    if (!touch || !mEditable) return;

    if (touch->phase == TouchPhase::Began) {
        touch->tapCount > 1 ? selectAll() : moveCaret(getIndexAt(touch->getLocation(*mField).x));
        setFocus();
    } else if (touch->phase == TouchPhase::Moved) {
        // Only the caret follows the finger. The anchor stays where the press put it, so a drag
        // selects the text between.
        mCaret = getIndexAt(touch->getLocation(*mField).x);
        refresh();
    }
}

// Control characters such as tab and line feed never pass, whatever the lists say. A character on
// both lists is refused.
bool TextInput::accepts(char32_t character) const {
    const auto isIn = [&](const std::u32string& list) { return list.find(character) != std::u32string::npos; };
    return character >= U' ' && character != DELETE_CHARACTER && (mAllowed.empty() || isIn(mAllowed)) &&
           !isIn(mRefused);
}

void TextInput::onTextTyped(Event& event) {
    std::u32string typed = decodeUtf8(event.getData<std::string>());
    std::erase_if(typed, [&](char32_t character) { return !accepts(character); });
    if (mMaxChars > 0) {
        // Typing replaces the selection, so only the rest counts towards the limit. With a limit
        // of 10, 9 characters and 3 of them selected, 6 are kept and 4 may come in.
        const std::size_t kept = mText.size() - (std::max(mCaret, mAnchor) - std::min(mCaret, mAnchor));
        // The sizes are unsigned. `setText` may have exceeded the limit, and without the inner
        // `min` the difference would then wrap around to a huge number instead of giving 0.
        typed = typed.substr(0, mMaxChars - std::min(kept, mMaxChars));
    }
    // When nothing typed is accepted, the selection stays as it is.
    if (!typed.empty()) replaceSelection(typed);
}

void TextInput::onKeyPressed(Event& event) {
    // Both neighbours are clamped to the text, so at either end they equal the caret and there is
    // nothing to erase.
    const std::size_t before = mCaret > 0 ? mCaret - 1 : 0;
    const std::size_t after = std::min(mCaret + 1, mText.size());
    const bool selected = mCaret != mAnchor;
    switch (event.getData<EditKey>()) {
        case EditKey::Enter: return dispatchEventWith(ENTER);
        case EditKey::Backspace: return erase(before);
        case EditKey::Delete: return erase(after);
        // With a selection, the arrows go to its edge instead of one step on: with the caret at 5
        // and the anchor at 2, left leads to 2 and right to 5.
        case EditKey::Left: return moveCaret(selected ? std::min(mCaret, mAnchor) : before);
        case EditKey::Right: return moveCaret(selected ? std::max(mCaret, mAnchor) : after);
        case EditKey::Home: return moveCaret(0);
        case EditKey::End: return moveCaret(mText.size());
        case EditKey::SelectAll: return selectAll();
    }
}

void TextInput::moveCaret(std::size_t index) {
    mCaret = mAnchor = index;
    refresh();
}

// Erases the selection or, when there is none, what lies between the caret and `neighbour`.
void TextInput::erase(std::size_t neighbour) {
    // Selects the neighbouring character, so that one path erases both cases. An input that is not
    // editable keeps its anchor, or a selection would be left behind.
    if (mCaret == mAnchor && mEditable) mAnchor = neighbour;
    if (mCaret != mAnchor) replaceSelection({});
}

void TextInput::replaceSelection(std::u32string_view replacement) {
    if (!mEditable) return;
    const std::size_t begin = std::min(mCaret, mAnchor);
    mText.replace(begin, std::max(mCaret, mAnchor) - begin, replacement);
    moveCaret(begin + replacement.size());
    // Comes last, since a listener may dispose the input; it also finds the new text and caret in
    // place.
    dispatchEventWith(Event::CHANGE);
}

// One mask character stands for each real one, so indices and measured offsets fit the masked text
// too.
std::u32string TextInput::getShownText() const {
    return mMasked ? std::u32string(mText.size(), MASK_CHARACTER) : mText;
}

double TextInput::getOffsetOf(std::size_t index) const {
    return mField->measureLine(getShownText().substr(0, index));
}

// Steps past each character whose middle lies left of `x`, which gives the nearest gap. With
// characters 10 wide, 14 gives index 1 and 16 gives index 2; a point beyond the text gives its
// length.
std::size_t TextInput::getIndexAt(double x) const {
    std::size_t index = 0;
    while (index < mText.size() && (getOffsetOf(index) + getOffsetOf(index + 1)) / 2 < x) ++index;
    return index;
}

void TextInput::refresh() {
    const Theme& theme = Theme::current();
    const Rectangle box = {0, 0, mSize.x, mSize.y};
    setFrame(*mBorder, box);
    setFrame(*mBackground, box.inflated(-BORDER));
    mBorder->setColor(hasFocus() ? theme.accent : theme.inputBorder);
    mWindow->setClipRect(box.inflated(-BORDER));

    // A text that is longer than the box slides along so that the caret stays in view.
    const double room = mSize.x - 2 * MARGIN;
    const double spare = room - getOffsetOf(mText.size());
    const double caret = getOffsetOf(mCaret);
    // A text that fits is placed by the theme's alignment. In a box 260 wide the room is 240: for
    // a text 300 wide, a caret at 300 gives 10 - 60 = -50 and so appears at 250, on the right
    // margin, while a caret at 100 leaves the text at 10.
    const double left = MARGIN + (spare >= 0 ? spare * leadingShare(theme.inputAlign) : std::min(0.0, room - caret));
    mField->setText(encodeUtf8(getShownText()));
    mField->setX(left);
    mField->setHeight(mSize.y);

    const double anchor = getOffsetOf(mAnchor);
    const double height = mField->getFontSize() * CARET_HEIGHT_SHARE;
    const double top = (mSize.y - height) / 2;
    setFrame(*mSelection, {left + std::min(caret, anchor), top, std::abs(caret - anchor), height});
    setFrame(*mCaretBar, {left + caret, top, CARET_WIDTH, height});
    mSelection->setVisible(hasFocus());
    mCaretBar->setVisible(hasFocus() && mEditable);
    // Starts the blink afresh with its lit half, so the caret does not vanish while it is being
    // moved.
    mCaretAge = 0;
}

void TextInput::blinkCaret(Event& event) {
    mCaretAge += event.getData<double>();
    // One cycle lasts a second: an age of 0.3 is lit, 0.7 is dark, and 1.2 is lit again.
    mCaretBar->setAlpha(std::fmod(mCaretAge, 2 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS ? 1 : 0);
}

}  // namespace brackmoor
