/*
 * Shows one message at a time on a banner that it adds to the current screen. setLogText clears
 * the former message through removeLog, fills the text field at once or letter by letter, and puts
 * the panel back on the screen. A message that is not persistent then goes through holdThenFade,
 * fade and clear, each started by the end of the one before. Each new message has to cancel that
 * chain, because its steps act on the panel and not on a certain message.
 */
#include "game/view/components/LogPanel.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {
namespace {

constexpr double SECONDS_PER_CHARACTER = 0.03;
constexpr double HOLD_SECONDS = 3;
constexpr double FADE_SECONDS = 2;

}  // namespace

LogPanel::LogPanel() {
    // The banner lies over the screen, so it must not take touches meant for what is below.
    setTouchable(false);
    const auto banner = addNew<KDImage>("log_banner");
    mLogTextfield = addNew<KDTextfield>(banner->getWidth() * 0.9, banner->getHeight() * 0.85, "", WHITE,
                                        KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
    mLogTextfield->setPosition(centred(banner->getWidth(), mLogTextfield->getWidth()),
                               centred(banner->getHeight(), mLogTextfield->getHeight()));
}

void LogPanel::dispose() {
    Tweens::killDelayedCallsOf(*this);
    mLogTextfield.reset();
    Component::dispose();
}

void LogPanel::setLogText(const std::string& text, bool persistent, bool typed, bool withSound) {
    const auto screen = InstanceMng::getCurrentScreen();
    // Without a screen, or after dispose has dropped the text field, the call changes nothing and
    // plays no sound.
    if (!mLogTextfield || !screen) return;

    if (withSound) SoundManager::getInstance().playSound(Constants::SOUND_HELP, SoundManager::TYPE_SFX);
    // The text may be the current one, which is about to go.
    const std::string message = text;  // NOLINT(performance-unnecessary-copy-initialization)
    // This cancels the old message's waiting hold or running fade, which would otherwise take the
    // new message away too early.
    removeLog();
    mLogText = message;

    if (typed && !persistent) {
        SpecialFX::typeWriterEffect(mLogTextfield, message, SECONDS_PER_CHARACTER, {this, &LogPanel::holdThenFade});
    } else {
        // An earlier message may still be typing into the same field and would write over this
        // one.
        SpecialFX::stopTypeWriter();
        mLogTextfield->setText(message);
        // An extra hold makes up for the reading time that typing would have given.
        if (!persistent) delayedCall(HOLD_SECONDS, this, &LogPanel::holdThenFade);
    }

    // A fade that was cut short leaves the panel partly clear, so the alpha is set anew for each
    // message.
    setAlpha(ALPHA_SHOWN);
    setX(centred(stageWidth(), getWidth()));
    screen->addChild(this);
}

void LogPanel::removeLog() {
    Tweens::killTweensOf(this);
    Tweens::killDelayedCallsOf(*this);
    clear();
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->showLoadingIcon(false, false);
}

// Typed text is held for 3 seconds after its last letter. Untyped text arrives here after a first
// hold of 3 seconds, so it stays 6 seconds before the 2 second fade.
void LogPanel::holdThenFade() {
    delayedCall(HOLD_SECONDS, this, &LogPanel::fade);
}

void LogPanel::fade() {
    SpecialFX::tweenToAlpha(this, 0, FADE_SECONDS, SpecialFX::ONCE, {this, &LogPanel::clear});
}

void LogPanel::clear() {
    removeFromParent();
    mLogText.clear();
}

}  // namespace brackmoor
