/*
 * Types a text into a field one letter at a time through a chain of delayed calls, each of which
 * schedules the next, and calls back after the last. A swinging needle and an endlessly repeated
 * sound go with it. Typing does not depend on them: stopDecoration ends both and lets the letters
 * run on.
 */
#include "game/view/level/LevelBriefing.h"

#include "game/Constants.h"
#include "game/controller/SoundManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr double SECONDS_PER_LETTER = 0.05;
constexpr double NEEDLE_SWING_SECONDS = 1;

}  // namespace

LevelBriefing::LevelBriefing(double width, double height, std::string_view text, Callback<> onTyped)
    : mText(decodeUtf8(toUpperCase(text))),
      mOnTyped(std::move(onTyped)),
      mTextfield(addNew<KDTextfield>(width, height, "", BLACK, KDResourceMng::FONT_1942_SMALL_SIZE)) {
    mTextfield->setFontName(KDResourceMng::FONT_1942);
    createNeedle(height);

    SoundManager::getInstance().playSound(Constants::SOUND_TYPEWRITER, SoundManager::TYPE_SFX,
                                          SoundManager::SOUND_INITIAL_VOLUME, 0, SoundManager::ENDLESS);
    delayedCall(SECONDS_PER_LETTER, this, &LevelBriefing::typeNextLetter);
}

void LevelBriefing::dispose() {
    // A pending letter must not reach a disposed text field. The needle's tween and the sound are
    // not delayed calls and need stopping separately.
    Tweens::killDelayedCallsOf(*this);
    stopDecoration();
    Component::dispose();
}

// The needle's middle swings between 0.3 and 0.7 of the height: with a height of 100 and a needle
// 20 high, y runs from 20 to 60.
void LevelBriefing::createNeedle(double height) {
    mNeedle = addNew<KDImage>("pointer");
    const double halfNeedle = mNeedle->getHeight() / 2;
    mNeedle->setPosition(-mNeedle->getWidth(), height * 0.3 - halfNeedle);
    SpecialFX::createYoYoTransition(mNeedle, {mNeedle->getX(), height * 0.7 - halfNeedle}, NEEDLE_SWING_SECONDS,
                                    SpecialFX::ENDLESS, {}, Ease::BackInOut);
}

void LevelBriefing::typeNextLetter() {
    // An empty text also gets here once: substr yields nothing, 1 >= 0 holds, and the callback
    // still comes.
    mTextfield->setText(encodeUtf8(mText.substr(0, ++mLettersTyped)));
    if (mLettersTyped >= mText.size()) return mOnTyped();
    delayedCall(SECONDS_PER_LETTER, this, &LevelBriefing::typeNextLetter);
}

void LevelBriefing::stopDecoration() {
    Tweens::killTweensOf(mNeedle);
    SoundManager::getInstance().stopSound(Constants::SOUND_TYPEWRITER);
}

}  // namespace brackmoor
