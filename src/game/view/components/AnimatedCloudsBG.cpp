/*
 * Scrolls two copies of one picture as an endless band and fades the layer in and out. init()
 * builds at once if the texture is there, and otherwise queues it on the current screen. After
 * build(), a frame listener on the first copy moves both, and mIsFadedOff tells it when to rest.
 */
#include "game/view/components/AnimatedCloudsBG.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "platform/display/QuadBatch.h"

namespace brackmoor {
namespace {

constexpr double PARALLAX_SPEED = 1;  // stage units a frame
constexpr double FADE_SECONDS = 0.5;

}  // namespace

void AnimatedCloudsBG::init() {
    if (Root::assets()->hasTexture(CLOUDS_BG_NAME)) return build();

    const auto screen = InstanceMng::getCurrentScreen();
    screen->addResourceToLoad(std::string("misc/") + CLOUDS_BG_NAME, Screen::TYPE_TEXTURE_PNG);
    if (mLoadNow) screen->loadAssets({this, &AnimatedCloudsBG::build});
}

void AnimatedCloudsBG::build() {
    for (auto* copy : {&mCloudsQuad, &mCloudsQuad2}) {
        *copy = addNew<QuadBatch>();
        (*copy)->setTouchable(false);
        (*copy)->addImage(make<KDImage>(CLOUDS_BG_NAME));
    }
    mCloudsQuad2->setX(mCloudsQuad->getWidth());
    mCloudsQuad->addEventListener(Event::ENTER_FRAME, this, &AnimatedCloudsBG::drift);

    setAlpha(ALPHA_HIDDEN);
    // fadeIn() acts only on a layer that is faded off, so the flag is set first to let the opening
    // fade run.
    mIsFadedOff = true;
    fadeIn();
}

void AnimatedCloudsBG::drift() {
    // The flag changes when a fade starts, so the clouds halt at the beginning of a fade off, not
    // at its end.
    if (mIsFadedOff) return;
    const double width = mCloudsQuad->getWidth();
    const double x = mCloudsQuad->getX() - PARALLAX_SPEED;
    // With a width of 800, the step from -799 reaches -800 and becomes 0. The second copy had just
    // arrived at 0 with the same picture, so the jump does not show.
    mCloudsQuad->setX(x <= -width ? 0 : x);
    // Derived from the first copy, so no gap can build up between the two.
    mCloudsQuad2->setX(mCloudsQuad->getX() + width);
}

void AnimatedCloudsBG::fadeIn() {
    // Repeated calls do not start the tween again.
    if (std::exchange(mIsFadedOff, false)) SpecialFX::tweenToAlpha(this, ALPHA_SHOWN, FADE_SECONDS, SpecialFX::ONCE);
}

void AnimatedCloudsBG::fadeOff() {
    if (!std::exchange(mIsFadedOff, true)) SpecialFX::tweenToAlpha(this, ALPHA_HIDDEN, FADE_SECONDS, SpecialFX::ONCE);
}

void AnimatedCloudsBG::unload() {
    removeChildren();
    disposeAll(mCloudsQuad, mCloudsQuad2);
    removeFromParent();
    // The texture goes last, once the copies that show it are disposed.
    Root::assets()->removeTexture(CLOUDS_BG_NAME);
}

void AnimatedCloudsBG::dispose() {
    unload();
    Component::dispose();
}

}  // namespace brackmoor
