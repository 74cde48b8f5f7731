/*
 * Builds a dialog from top to bottom. A running height starts at one margin, grows with each text
 * and with the button row, and in the end gives the size of the background. Each button carries
 * its index to `answer`, which closes the dialog and passes the index to the caller's callback.
 */
#include "platform/runtime/NativeAlert.h"

#include "platform/controls/Theme.h"
#include "platform/display/Button.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/runtime/SystemDialog.h"
#include "platform/text/TextField.h"

namespace brackmoor {

/// A title, a message and a row of buttons on a plain panel.
class NativeAlert : public SystemDialog {
public:
    NativeAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                const Callback<int>& onAnswer)
        : mPanel(make<Sprite>()), mOnAnswer(onAnswer.retained()) {
        addText(title, TITLE_SIZE, Theme::current().accent);
        addText(message, TEXT_SIZE, Theme::current().scrollText.color);
        addButtons(buttons);
        // Needs the final height, so it comes after the texts and buttons; the pivot is aligned
        // last, when the panel has all its children.
        addBackground();
        mPanel->alignPivot();
        addChild(mPanel);
    }

private:
    static constexpr double WIDTH = 560;
    static constexpr double MARGIN = 24;
    static constexpr double BORDER = 2;
    static constexpr double BUTTON_HEIGHT = 60;
    static constexpr double TITLE_SIZE = 34;
    static constexpr double TEXT_SIZE = 26;

    void addText(const std::string& text, double size, Rgb color) {
        // The text size serves only as a starting height; the field then sizes itself vertically,
        // and its real height is read below.
        const auto field = make<TextField>(WIDTH - 2 * MARGIN, size, text, "", size, color);
        field->setAutoSize(AutoSize::Vertical);
        field->setPosition(MARGIN, mHeight);
        mPanel->addChild(field);
        mHeight += field->getHeight() + MARGIN;
    }

    void addButtons(const std::vector<std::string>& labels) {
        // The pitch is a button plus the gap after it. Two buttons give (560 - 24) / 2 = 268: each
        // face is 244 wide, they start at 24 and 292, and the second ends at 536, one margin from
        // the edge.
        const double pitch = (WIDTH - MARGIN) / static_cast<double>(labels.size());
        for (int index = 0; const auto& label : labels) {
            const Bitmap face(static_cast<int>(pitch - MARGIN), BUTTON_HEIGHT, Pixel::of(Theme::current().accent, 1));
            const auto button = make<Button>(Texture::fromBitmap(face), label);
            button->setFontSize(TEXT_SIZE);
            button->setFontColor(Theme::current().inputBackground);
            button->setPosition(MARGIN + index * pitch, mHeight);
            // The index goes up only here, after the position has used it, so the first button
            // answers 0.
            button->addEventListener(Event::TRIGGERED, {this, &NativeAlert::answer, index++});
            mPanel->addChild(button);
        }
        mHeight += BUTTON_HEIGHT + MARGIN;
    }

    void addBackground() {
        // Smaller than the panel by the border on each side, 556 wide, so the quad behind it shows
        // as a frame of 2.
        const auto face = make<Quad>(WIDTH - 2 * BORDER, mHeight - 2 * BORDER, Theme::current().inputBackground);
        face->setPosition(BORDER, BORDER);
        mPanel->addChildAt(face, 0);
        // Also goes in at 0 and pushes the face up to 1, which puts the border at the very back
        // and the content in front of both.
        mPanel->addChildAt(make<Quad>(WIDTH, mHeight, Theme::current().inputBorder), 0);
    }

    void answer(int index) {
        close();
        // The callback is taken out of the member before it is called, so the dialog no longer
        // holds it while it runs.
        std::exchange(mOnAnswer, nullptr)(index);
    }

    Ref<Sprite> mPanel;
    Callback<int> mOnAnswer;
    double mHeight = MARGIN;
};

void showNativeAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                     const Callback<int>& onAnswer) {
    make<NativeAlert>(title, message, buttons, onAnswer)->show();
}

}  // namespace brackmoor
