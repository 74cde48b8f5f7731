/*
 * Stacks a translucent background, a log and a command line, and passes entered text to the
 * callback. log() keeps as many lines as the log field has room for and rewrites the whole text
 * each time. A listener on each frame puts the console back on top of its parent's children.
 */
#include "platform/controls/DebugConsole.h"

#include "platform/controls/TextInput.h"
#include "platform/core/Strings.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

constexpr double LINE_SPACING = 1.25;
constexpr double BACKGROUND_ALPHA = 0.75;

}  // namespace

DebugConsole::DebugConsole(const Style& style, Callback<std::string_view> onCommand)
    : mOnCommand(std::move(onCommand)) {
    // With a height of 480 and a command font of 20, the command line takes 32 and the log 448.
    const double commandHeight = style.commandFontSize * 1.6;
    const double logHeight = style.size.y - commandHeight;

    const auto background = make<Quad>(style.size.x, logHeight, 0x000000);
    background->setAlpha(BACKGROUND_ALPHA);
    // Neither the background nor the log takes touches, so those can reach what lies beneath.
    background->setTouchable(false);
    addChild(background);

    mLog = make<TextField>(style.size.x, logHeight, "", "", style.logFontSize, 0xFFFFFF);
    mLog->setHAlign(HAlign::Left);
    mLog->setVAlign(VAlign::Bottom);
    mLog->setAutoScale(true);
    mLog->setTouchable(false);
    addChild(mLog);

    mCommandLine = make<TextInput>(style.size.x, commandHeight);
    mCommandLine->setTextFormat({.size = style.commandFontSize});
    mCommandLine->setY(logHeight);
    mCommandLine->addEventListener(TextInput::ENTER, this, &DebugConsole::onEnter);
    addChild(mCommandLine);

    addEventListener(Event::ENTER_FRAME, this, &DebugConsole::comeToFront);
}

void DebugConsole::log(std::string_view line) {
    // A field 200 high with a font size of 16 shows 200 / (16 * 1.25) = 10 lines.
    const auto linesInView = static_cast<std::size_t>(mLog->getHeight() / (mLog->getFontSize() * LINE_SPACING));
    mLines.emplace_back(line);
    // Dropping one line is enough, as each call adds just one.
    if (mLines.size() > linesInView) mLines.erase(mLines.begin());
    mLog->setText(join(mLines, "\n"));
}

void DebugConsole::onEnter() {
    const auto command = mCommandLine->getText();
    // Cleared before the callback runs, so that the line is ready again whatever the command does.
    mCommandLine->setText("");
    mOnCommand(command);
}

void DebugConsole::comeToFront() {
    // Adding a child again moves it to the end of the list, above siblings that came since the
    // last frame.
    if (const auto parent = getParent()) parent->addChild(this);
}

}  // namespace brackmoor
