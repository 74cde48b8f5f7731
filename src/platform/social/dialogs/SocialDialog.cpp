/*
 * Gives the social dialogs their common sheet of paper, stacked rows, buttons, status line and
 * ending. init() runs the subclass's compose(), which adds rows from the top down while mHeight
 * grows; only then can the paper be sized and the sheet centred. A press on a button may make the
 * dialog busy until the network replies, and finish() closes it and passes on the one answer.
 */
#include "platform/social/dialogs/SocialDialog.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/controls/TextInput.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

constexpr double MARGIN = 30;
constexpr int BORDER = 10;
constexpr int STRIPE = 22;
constexpr double LETTERHEAD_SIZE = 36;
constexpr double STATUS_HEIGHT = 28;
constexpr double MAX_PARAGRAPH_HEIGHT = 130;
constexpr double BUSY_ALPHA = 0.5;

}  // namespace

SocialDialog::SocialDialog(const Answer& onAnswer) : mOnAnswer(onAnswer.retained()), mSheet(make<Sprite>()) {}

void SocialDialog::init() {
    const auto letterhead = makeLabel("FIELD POST", CONTENT_WIDTH, LETTERHEAD_SIZE + GAP, BLUE);
    letterhead->setFontSize(LETTERHEAD_SIZE);
    letterhead->setBold(true);
    addRow({letterhead});
    compose();
    addPaper();
    mSheet->setPosition(-CONTENT_WIDTH / 2, -mHeight / 2);
    addChild(mSheet);
}

void SocialDialog::dispose() {
    disposeAll(mSheet, mStatus);
    mOnAnswer = nullptr;
    SystemDialog::dispose();
}

Ref<TextField> SocialDialog::makeLabel(const std::string& text, double width, double height, Rgb color) {
    auto label = make<TextField>(width, height, text, "", TEXT_SIZE, color);
    label->setHAlign(HAlign::Left);
    label->setAutoScale(true);
    label->setTouchable(false);
    return label;
}

Ref<TextInput> SocialDialog::makeInput(const std::string& name, double width, int maxChars) {
    auto input = make<TextInput>(width, CONTROL_HEIGHT);
    input->setName(name);
    input->setTextFormat({.size = TEXT_SIZE, .color = PAPER});
    input->setMaxChars(maxChars);
    return input;
}

Ref<Button> SocialDialog::makeButton(const Action& action, double width) {
    // The face is as large as the button, so that it is not stretched; its width loses any
    // fraction.
    const Bitmap face(static_cast<int>(width), CONTROL_HEIGHT, Pixel::of(action.color, 1));
    auto button = make<Button>(Texture::fromBitmap(face), translate(action.label));
    button->setName(action.name);
    button->setFontSize(TEXT_SIZE);
    button->setFontColor(PAPER);
    button->setTextBounds({GAP, 0, width - 2 * GAP, CONTROL_HEIGHT});
    button->addEventListener(Event::TRIGGERED, [onPressed = action.onPressed](Event& event) {
        // Listeners further up the display tree do not get the press.
        event.stopPropagation();
        onPressed();
    });
    return button;
}

// Objects go from left to right with their tops level, and the tallest sets the row: heights of 40
// and 56 put the next row 56 plus GAP lower.
void SocialDialog::addRow(const std::vector<Ref<DisplayObject>>& objects) {
    double x = 0;
    double rowHeight = 0;
    for (const auto& object : objects) {
        object->setPosition(x, mHeight);
        mSheet->addChild(object);
        x += object->getWidth() + GAP;
        rowHeight = std::max(rowHeight, object->getHeight());
    }
    mHeight += rowHeight + GAP;
}

void SocialDialog::addParagraph(const std::string& text, Rgb color) {
    const auto paragraph = makeLabel(text, CONTENT_WIDTH, MAX_PARAGRAPH_HEIGHT, color);
    // The label is made at the greatest height to measure its text, then cut down to the text and
    // 2 more. A text that needs over 130 stays at 130.
    paragraph->setHeight(std::min(MAX_PARAGRAPH_HEIGHT, paragraph->getTextBounds().height + 2));
    addRow({paragraph});
}

// Makes the status line that tell() writes to, so compose() has to call this before anything can
// be told.
void SocialDialog::addActions(std::vector<Action> actions, SocialText cancelLabel) {
    mStatus = makeLabel("", CONTENT_WIDTH, STATUS_HEIGHT);
    mStatus->setName("social_status");
    addRow({mStatus});

    actions.push_back({cancelLabel, "social_cancel", {this, &SocialDialog::cancel}, FADED_INK});
    // One gap fewer than buttons is needed, hence the GAP added first. Were the content 600 wide
    // and the gap 12, three buttons would get 612 / 3 - 12 = 192, and 3 * 192 + 2 * 12 is 600
    // again.
    const double width = (CONTENT_WIDTH + GAP) / static_cast<double>(actions.size()) - GAP;
    std::vector<Ref<DisplayObject>> buttons;
    buttons.reserve(actions.size());
    for (const Action& action : actions) buttons.push_back(makeButton(action, width));
    addRow(buttons);
}

void SocialDialog::addPaper() {
    constexpr std::array STRIPES = {RED, PAPER, BLUE, PAPER};
    const int width = static_cast<int>(CONTENT_WIDTH + 2 * MARGIN);
    // mHeight includes the gap after the last row, which is taken off so that the margins match.
    const int height = static_cast<int>(mHeight - GAP + 2 * MARGIN);
    Bitmap paper(width, height, Pixel::of(PAPER, 1));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The distance to the nearest edge, so the border is 10 pixels wide on all four sides.
            const bool onBorder = std::min({x, y, width - 1 - x, height - 1 - y}) < BORDER;
            // x + y is constant along a diagonal, which slants the stripes. Sums of 0 to 21 are
            // red, 22 to 43 paper, 44 to 65 blue, 66 to 87 paper, and 88 is red again.
            if (onBorder) paper.at(x, y) = Pixel::of(STRIPES[(x + y) / STRIPE % STRIPES.size()], 1);
        }
    }
    const auto image = make<Image>(Texture::fromBitmap(std::move(paper)));
    image->setPosition(-MARGIN, -MARGIN);
    // Made last but put at index 0, beneath the rows.
    mSheet->addChildAt(image, 0);
}

void SocialDialog::tell(SocialText message, Rgb color) {
    mStatus->setText(translate(message));
    mStatus->setColor(color);
}

// The sheet's touchable flag is the busy state itself, which isBusy() reads back. The fading
// reaches buttons that are direct children of the sheet, as addRow() makes them.
void SocialDialog::setBusy(bool busy) {
    mSheet->setTouchable(!busy);
    for (const auto& child : mSheet->getChildren()) {
        if (is<Button>(*child)) child->setAlpha(busy ? BUSY_ALPHA : 1);
    }
}

bool SocialDialog::isBusy() const {
    return !mSheet->isTouchable();
}

// What has been sent cannot be called back, so its outcome is awaited.
void SocialDialog::cancel() {
    // An empty object is how callers tell a cancelled dialog from a failed one.
    if (!isBusy()) finish(Json::object());
}

void SocialDialog::finish(const Json& answer) {
    // Copied first, because dispose() clears mOnAnswer and the callback is still needed after
    // close().
    const Answer onAnswer = mOnAnswer;
    close();
    onAnswer(answer);
}

}  // namespace brackmoor
