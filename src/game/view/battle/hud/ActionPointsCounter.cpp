/*
 * Shows the action points left as a number and as a row of crates. An update sets the count, adds
 * crates where the row is too short, and fades each one to full or dimmed. Pulsing runs as endless
 * tweens on the crates, so stopping it means killing them and then restoring scale and alpha.
 */
#include "game/view/battle/hud/ActionPointsCounter.h"

#include "game/Constants.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {
namespace {

constexpr double ALPHA_DIMMED = 0.3;
constexpr double MAX_TILT_DEGREES = 15;
constexpr double FADE_SECONDS = 0.5;
constexpr double PULSE_SCALE = 1.2;
constexpr double SWELL_SECONDS = 1;
constexpr double BLINK_SECONDS = 0.4;
constexpr double WARNING_SECONDS = 2;

}  // namespace

ActionPointsCounter::ActionPointsCounter()
    : mPanel(addNew<KDImage>("ap_value_panel")),
      mTextfield(addNew<KDTextfield>(mPanel->getWidth(), mPanel->getHeight(), "0")) {
    setTouchable(false);
    mTextfield->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
}

void ActionPointsCounter::dispose() {
    // The endless pulses would otherwise go on after disposal. The list is emptied too, so a late
    // stopZoomTransition finds no crates.
    for (const auto& crate : std::exchange(mCrates, {})) Tweens::killTweensOf(crate);
    Component::dispose();
}

// The row grows but never shrinks: going from 5 points to 3 keeps five crates and dims the last
// two.
void ActionPointsCounter::updateActionPointsLeft(int points) {
    mPointsLeft = points;
    mTextfield->setText(std::to_string(points));
    while (std::ssize(mCrates) < points) addCrate();
    updateCrates();
}

void ActionPointsCounter::addCrate() {
    const auto crate = addNew<KDImage>("ap_crate_bf");
    crate->alignPivot();
    // Crates run leftwards from the panel: at a width of 40 the first centre is at -20 and the
    // second at -60. The width is read before the tilt is applied.
    crate->setPosition(-(static_cast<double>(mCrates.size()) + 0.5) * crate->getWidth(), mPanel->getHeight() / 2);
    crate->setRotation(Utils::randomNumber(-MAX_TILT_DEGREES, MAX_TILT_DEGREES) * Constants::ROTATION_VALUE);
    // Starts invisible, so the updateCrates call that follows fades it in.
    crate->setAlpha(0);
    mCrates.push_back(crate);
}

void ActionPointsCounter::updateCrates() {
    int index = 0;
    for (const auto& crate : mCrates) {
        SpecialFX::tweenToAlpha(crate, index++ < mPointsLeft ? ALPHA_SHOWN : ALPHA_DIMMED, FADE_SECONDS,
                                SpecialFX::ONCE);
    }
}

void ActionPointsCounter::startZoomTransition(bool missing) {
    int index = 0;
    for (const auto& crate : mCrates) {
        const bool isLit = index++ < mPointsLeft;
        if (isLit != missing || Tweens::isTweening(crate)) continue;
        Tweens::to(crate, SWELL_SECONDS, {{Prop::SCALE_X, PULSE_SCALE}, {Prop::SCALE_Y, PULSE_SCALE}},
                   {.repeat = SpecialFX::ENDLESS, .yoyo = true});
        // Blinks towards the opposite look: a lit crate dips to 0.3, a dimmed one rises to full.
        SpecialFX::createYoYoAlphaTransition(crate, isLit ? ALPHA_DIMMED : ALPHA_SHOWN, BLINK_SECONDS);
    }
}

void ActionPointsCounter::stopZoomTransition() {
    for (const auto& crate : mCrates) {
        Tweens::killTweensOf(crate);
        crate->setScale(1);
    }
    // Killing the tweens can leave a crate at any alpha, so the look is set again from the current
    // points.
    updateCrates();
}

void ActionPointsCounter::triggerNotEnoughAPAnim() {
    startZoomTransition(true);
    delayedCall(WARNING_SECONDS, this, &ActionPointsCounter::stopZoomTransition);
}

}  // namespace brackmoor
