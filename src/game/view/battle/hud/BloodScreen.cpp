/*
 * Lays one image and its mirror copy over the view, and each trigger shows both at full strength,
 * fades them over four seconds and then hides them.
 */
#include "game/view/battle/hud/BloodScreen.h"

#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"

namespace brackmoor {
namespace {

constexpr const char* BG_NAME = "blood_screen";
constexpr double FADE_SECONDS = 4;

}  // namespace

BloodScreen::BloodScreen(double width) {
    setTouchable(false);
    addNew<KDImage>(BG_NAME);
    const auto mirrored = addNew<KDImage>(BG_NAME);
    // Flipped about its left edge, the copy runs leftwards, hence the move to the far side.
    mirrored->setScaleX(-1);
    mirrored->setX(width);
}

void BloodScreen::trigger() {
    setAlpha(ALPHA_SHOWN);
    setVisible(true);
    SpecialFX::tweenToAlpha(this, ALPHA_HIDDEN, FADE_SECONDS, SpecialFX::ONCE, {this, &BloodScreen::setVisible, false});
}

}  // namespace brackmoor
