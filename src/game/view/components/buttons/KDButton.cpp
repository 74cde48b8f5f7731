/*
 * Adds sound, hover scaling, an optional shimmer and a loading icon to the platform's button. The
 * constructor wires the listeners, and the two extras live in references of their own, which
 * dispose clears before the base class goes.
 */
#include "game/view/components/buttons/KDButton.h"

#include "game/Constants.h"
#include "game/controller/SoundManager.h"
#include "game/utils/Utils.h"
#include "game/view/components/buttons/ButtonShimmer.h"
#include "game/view/components/indicators/LoadingAnimations.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

constexpr double DEFAULT_FONT_SIZE = 16;

}  // namespace

KDButton::KDButton(const Ref<Texture>& upState, const std::string& text, const Ref<Texture>& downState, bool shimmer,
                   const Ref<Texture>& overState, const Ref<Texture>& disabledState)
    : Button(upState, text, downState, overState, disabledState) {
    setFontSize(DEFAULT_FONT_SIZE);
    // With the pivot in the middle the button swells evenly to all sides, and whoever places it
    // has to give the position of its centre.
    setPivot(getWidth() / 2, getHeight() / 2);
    addEventListener(TouchEvent::TOUCH, this, &KDButton::onTouch);
    addEventListener(Event::TRIGGERED, this, &KDButton::playClick);
    // The shimmer attaches itself once the button joins the stage. On a slow device the reference
    // stays empty.
    if (shimmer && !Utils::isLowPerformanceDevice()) mShimmer = make<ButtonShimmer>(this);
}

void KDButton::dispose() {
    resetShimmerFX();
    showLoadingIcon(false);
    removeFromParent();
    Button::dispose();
}

void KDButton::setFont(const std::string& name, double size, Rgb color) {
    setFontName(name);
    setFontSize(size);
    setFontColor(color);
}

void KDButton::resetShimmerFX() {
    disposeAll(mShimmer);
}

void KDButton::showLoadingIcon(bool show, bool black, HAlign horizontal, VAlign vertical, double percent) {
    if (!show) return disposeAll(mLoadingIcon);

    // The colour counts only when the icon is made, so hide the icon first to change it. Scale and
    // place are set on every call; a percent of 50 gives a scale of 0.5.
    if (!mLoadingIcon) mLoadingIcon = make<KDLoadingComponentMini>(black);
    mLoadingIcon->setScale(percent / 100);
    placeLoadingIcon(*mLoadingIcon, {getWidth(), getHeight()}, horizontal, vertical);
    addChild(mLoadingIcon);
}

void KDButton::onTouch(TouchEvent& event) {
    // A disabled button keeps the scale that it had.
    if (isEnabled()) setScale(hoverScale(event.isHovering(this)));
}

void KDButton::playClick() {
    SoundManager::getInstance().playSound(Constants::SOUND_CLICK, SoundManager::TYPE_SFX);
}

}  // namespace brackmoor
