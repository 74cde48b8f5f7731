/*
 * Checks a text input through the stage, which passes typed text and edit keys to whichever object
 * has the focus. Focus comes from a tap or a direct call, and is lost to a touch elsewhere or by
 * leaving the stage.
 */
#include "platform/controls/TextInput.h"
#include "platform/display/Button.h"
#include "support/BlockFont.h"
#include "support/StageTest.h"

namespace brackmoor {
namespace {

class Typing : public StageTest {
protected:
    Ref<TextInput> mInput = add<TextInput>(150, 40);
};

TEST_F(Typing, LimitsHoldForTypedCharactersOnly) {
    // Nothing has the focus yet, so this text is lost.
    mStage->typeText("lost");
    mInput->setMaxChars(4);
    mInput->setRefusedCharacters("'");
    mInput->setFocus();
    // The apostrophe and the line break are dropped without using up the limit, and 2 would be a
    // fifth character. The limit counts characters, not bytes.
    mStage->typeText("Ж'у\nк12");
    EXPECT_EQ(mInput->getText(), "Жук1");

    // Text set by code passes both limits and is not cut when typing follows.
    mInput->setText("it's too long");
    mStage->typeText("x");
    EXPECT_EQ(mInput->getText(), "it's too long");

    mInput->setAllowedCharacters("abc");
    // The first typed character replaces the selection, which makes room under the limit again.
    mInput->selectAll();
    mStage->typeText("cxab");
    EXPECT_EQ(mInput->getText(), "cab");

    mInput->setEditable(false);
    mStage->typeText("a");
    mStage->pressKey(EditKey::Backspace);
    EXPECT_EQ(mInput->getText(), "cab");
}

TEST_F(Typing, EditsAtTheCaretWhichATapPlaces) {
    addBlockFont("blocks");
    mInput->setTextFormat({.fontName = "blocks", .size = 10});
    mInput->setText("aaяя");
    // The caret lands after the second a. Typing gives aabяя, Delete aabя, and Left with Backspace
    // removes the a before b. Backspace at the start does nothing.
    tap({31, 20});
    mStage->typeText("b");
    mStage->pressKey(EditKey::Delete);
    mStage->pressKey(EditKey::Left);
    mStage->pressKey(EditKey::Backspace);
    mStage->pressKey(EditKey::Home);
    mStage->pressKey(EditKey::Backspace);
    EXPECT_EQ(mInput->getText(), "abя");
    Font::remove("blocks");
}

TEST_F(Typing, ATouchElsewhereTakesTheFocusBeforeTheButtonTriggers) {
    std::string heard;
    const auto button = add<Button>(makeTexture(40, 40));
    button->setY(100);
    button->addEventListener(Event::TRIGGERED, [&] { heard += "trigger"; });
    mInput->addEventListener(TextInput::FOCUS_IN, [&] { heard += "in "; });
    mInput->addEventListener(TextInput::FOCUS_OUT, [&] {
        heard += "out ";
        mInput->removeFromParent(true);
    });
    tap({10, 10});
    // Still inside the input, so there is no second focus event.
    tap({100, 10});
    tap({10, 110});
    EXPECT_EQ(heard, "in out trigger");
}

TEST_F(Typing, LeavingTheStageOnEnterEndsTheFocusAndJoiningCanTakeIt) {
    mInput->addEventListener(TextInput::ENTER, [&] { mInput->removeFromParent(); });
    mInput->setFocus();
    mStage->pressKey(EditKey::Enter);
    wait(FRAME);
    EXPECT_FALSE(mStage->getFocus());

    // Asked for off the stage, the focus is granted on joining it.
    mInput->setFocus();
    mStage->addChild(mInput);
    EXPECT_TRUE(mInput->hasFocus());
}

}  // namespace
}  // namespace brackmoor
