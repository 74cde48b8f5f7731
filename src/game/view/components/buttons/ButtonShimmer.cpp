/*
 * Runs a loop of waiting and sweeping on one button. Joining the stage calls restart, which starts
 * a timer through rest; the timer calls attemptSweep, and the end of a sweep calls rest again. The
 * loop stops by itself when a sweep falls due off the stage, and the next time the button is added
 * restart begins it afresh. One timer id serves the whole loop.
 */
#include "game/view/components/buttons/ButtonShimmer.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/options/OptionsPanel.h"
#include "platform/display/Button.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MaskedSprite.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

constexpr double FIRST_DELAY_TIME_FOR_TRIGGERING_SHIMMER = 6000;  // milliseconds
constexpr double DELAY_TIME_BETWEEN_LOOPS = 8000;
constexpr double TWEEN_ANIM_DURATION = 2.5;  // seconds
constexpr double BAND_START_X = -200;
constexpr double BODY_BAND_ALPHA = 0.2;

bool isPlayerIdle() {
    const auto screen = InstanceMng::getCurrentScreen();
    return screen && screen->getOptionsPanel() && !screen->getOptionsPanel()->isPanelMoving() &&
           !screen->isMapScrolling() && !InstanceMng::getPopupMng()->getPopupShown();
}

// isPlayerIdle has to come first: it makes sure that there is a screen before the next test uses
// it.
bool isSweepAllowed() {
    return isPlayerIdle() && !InstanceMng::getCurrentScreen()->isShowingComic() && !Root::assets()->isLoading();
}

}  // namespace

// The button holds its shimmer, so the link back is weak; a strong one would keep both alive.
ButtonShimmer::ButtonShimmer(const Ref<Button>& button) : mButton(button) {
    setTouchable(false);
    button->addEventListener(Event::ADDED_TO_STAGE, this, &ButtonShimmer::restart);
}

void ButtonShimmer::dispose() {
    Timers::clear(mTimeoutId);
    mButton.reset();
    removeFromParent();
    Sprite::dispose();
}

void ButtonShimmer::restart() {
    if (!mButton || !mButton->isEnabled() || !Config::getConfig()->getShowShinningFX()) return;
    mButton->getContents()->addChild(this);
    rest(FIRST_DELAY_TIME_FOR_TRIGGERING_SHIMMER);
}

// Removes the bands of the last sweep and drops a pending timer before setting a new one, so that
// two loops cannot run side by side.
void ButtonShimmer::rest(double milliseconds) {
    removeChildren(true);
    Timers::clear(mTimeoutId);
    mTimeoutId = Timers::setTimeout(milliseconds, {this, &ButtonShimmer::attemptSweep});
}

void ButtonShimmer::attemptSweep() {
    if (!isOnStage()) return;
    // A sweep that is not allowed is skipped for as long as a full round takes: 2.5 * 1000 + 8000
    // = 10500 milliseconds.
    if (!isSweepAllowed()) return rest(TWEEN_ANIM_DURATION * 1000 + DELAY_TIME_BETWEEN_LOOPS);

    // Both bands run to the body's width in the same time, so the one on the label keeps level
    // with the one on the body.
    const double endX = mButton->getBody()->getWidth();
    const auto onSwept = [this] {
        if (isPlayerIdle()) Utils::callGC();
        rest(DELAY_TIME_BETWEEN_LOOPS);
    };
    FrameScheduler::tweenX(addBand(mButton->getBody(), BODY_BAND_ALPHA), endX, TWEEN_ANIM_DURATION, {this, onSwept});
    if (!mButton->getText().empty()) {
        FrameScheduler::tweenX(addBand(mButton->getTextField(), 1), endX, TWEEN_ANIM_DURATION);
    }
}

// The band moves inside a window that stays still and shows only what falls within the mask. The
// band is returned, not the window, because it is what the caller must move.
Ref<DisplayObject> ButtonShimmer::addBand(const Ref<DisplayObject>& mask, double alpha) {
    const auto band = make<KDImage>("shimmer");
    band->setX(BAND_START_X);
    band->setAlpha(alpha);

    const auto window = make<MaskedSprite>(mask);
    window->addChild(band);
    addChild(window);
    return band;
}

}  // namespace brackmoor
