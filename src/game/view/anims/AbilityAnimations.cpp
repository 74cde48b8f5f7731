/*
 * Gives each ability effect its sound, particles and pictures by overriding steps of
 * CardAnimation. The start overrides run the base step first and then add their own part. Pictures
 * and particles placed on the screen use the target's area on screen, while those added to the
 * target's component use getTargetArea. Pictures are removed by a delayed or chained call, so they
 * can outlast the step that showed them.
 */
#include "game/view/anims/AbilityAnimations.h"

#include <numbers>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/model/board/card/KDCard.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/KDImage.h"
#include "platform/display/Clip.h"
#include "platform/display/FrameScheduler.h"
#include "platform/particles/ParticleSystem.h"

namespace brackmoor {
namespace {

constexpr double HALF_DURATION = CardAnimation::MAX_DURATION / 2;

void centreOn(DisplayObject& picture, const Rectangle& area) {
    // With the pivot in the middle, the position below names the picture's centre, and zooming or
    // turning leaves that centre in place.
    picture.alignPivot();
    picture.setPosition(area.center().x, area.center().y);
    picture.setTouchable(false);
}

}  // namespace

void ExplosionAnimation::start() {
    CardAnimation::start();
    playEffect(mSound.empty() ? Constants::SOUND_EXPLOSIONS : mSound);
    InstanceMng::getApplication()->requestScreenShake();
}

void ExplosionAnimation::triggerExtraGraphicsTweening() {
    constexpr double START_SCALE = 0.5;
    constexpr double END_SCALE = 0.85;
    constexpr double TURN_DEGREES = 25;
    // Emptying the member hands the fireball to the tweens below, whose callback removes it. Code
    // that goes by mExtraGraphics finds nothing from here on. The picture must be present, as it
    // is used without a check.
    const auto fireball = std::exchange(mExtraGraphics, nullptr);
    centreOn(*fireball, getTargetAreaOnScreen());
    InstanceMng::getCurrentScreen()->addChild(fireball);
    // The fireball grows for half of MAX_DURATION and then fades for a whole one. The turn, which
    // starts together with the growth, therefore ends halfway through the fade.
    SpecialFX::createZoomAlphaTween(fireball, HALF_DURATION, 0, 1, START_SCALE, END_SCALE, SpecialFX::ZoomPace::Steady,
                                    [fireball] { fadeAndRemove(fireball, MAX_DURATION); });
    SpecialFX::tweenRotate(fireball, MAX_DURATION, SpecialFX::ONCE, Ease::QuadOut, TURN_DEGREES);
}

void ExplosionAnimation::triggerParticleSystem() {
    mParticleSystem->setEmitterXVariance(mSpread);
    mParticleSystem->setEmitterYVariance(mSpread);
    showParticlesOnScreen(getTargetAreaOnScreen().center());
    mParticleSystem->start(HALF_DURATION);
}

void FlamethrowerAnimation::triggerParticleSystem() {
    const Rectangle area = getTargetAreaOnScreen();
    const bool friendly = isTargetFriendly();
    // A friendly target is burnt from its top edge, with the jet turned by half a circle, and an
    // opposing one from its bottom edge.
    if (friendly) mParticleSystem->setRotation(std::numbers::pi);
    showParticlesOnScreen({area.center().x, friendly ? area.y : area.bottom()});
    mParticleSystem->start(MAX_DURATION);
    playEffect(Constants::SOUND_FLAMETHROWER);
    addEventListener(Event::ENTER_FRAME, this, &FlamethrowerAnimation::sweep);
}

bool FlamethrowerAnimation::isTargetFriendly() const {
    // A card decides before a portrait. With neither, the target counts as the opponent's.
    if (const auto card = getTargetCard()) return !card->isEnemyCard();
    const auto portrait = getTargetPortrait();
    return portrait && !portrait->getIsOpponent();
}

void FlamethrowerAnimation::sweep() {
    constexpr double DEGREE = Constants::ROTATION_VALUE;
    constexpr double LEFT_LIMIT = 250 * DEGREE;
    constexpr double RIGHT_LIMIT = 300 * DEGREE;
    const double angle = mParticleSystem->getEmitAngle();
    // One step per frame, so the speed of the sweep follows the frame rate.
    mParticleSystem->setEmitAngle(angle + (mRotateClockWise ? DEGREE : -DEGREE));
    // The test uses the angle from before the step, so the jet passes a limit by about one step
    // before it turns. Each limit sets the direction instead of flipping it, so a jet that starts
    // outside the range is led back into it.
    if (angle >= RIGHT_LIMIT) mRotateClockWise = false;
    if (angle <= LEFT_LIMIT) mRotateClockWise = true;
}

void AudioOnlyAnimation::start() {
    CardAnimation::start();
    playEffect(Constants::SOUND_SUPPORT_TO_ATTACK);
}

void APHighlightAnimation::start() {
    CardAnimation::start();
    playEffect(Constants::SOUND_AP_TAKEN);
}

void APHighlightAnimation::triggerParticleSystem() {
    constexpr double SPARK_SECONDS = 0.15;
    showParticlesOnScreen(getTargetAreaOnScreen().center());
    mParticleSystem->start(SPARK_SECONDS);
}

void CustomSpritesheetAnimation::start() {
    constexpr double FADE_OFF_DELAY = 1;
    constexpr double FADE_OFF_DURATION = 2;
    CardAnimation::start();
    if (!mAttachedToComponent || mFramePrefix.empty()) return;
    const auto frames = Root::assets()->getTextures(mFramePrefix);
    if (frames.empty()) return;

    // The frame rate grows with the number of frames, so any sequence lasts MAX_DURATION: twice
    // the frames play twice as fast.
    const auto clip = make<Clip>(frames, static_cast<double>(frames.size()) / MAX_DURATION);
    centreOn(*clip, getTargetArea());
    clip->setLoop(false);
    // Hidden at first, because the tween below brings it in.
    clip->setAlpha(ALPHA_HIDDEN);
    mAttachedToComponent->addChild(clip);

    // The clip joins the scheduler only once it is fully visible, so no frames are lost during the
    // fade.
    SpecialFX::tweenToAlpha(clip, ALPHA_SHOWN, HALF_DURATION, SpecialFX::ONCE, [clip] { FrameScheduler::add(clip); });
    // The listener belongs to the clip, and a strong reference in it would make the clip keep
    // itself alive. The delayed call takes a strong one to hold the clip through the wait.
    clip->addEventListener(Event::COMPLETE, [played = Weak<Clip>(clip)] {
        delayedCall(FADE_OFF_DELAY, [clip = Ref<Clip>(played)] { fadeAndRemove(clip, FADE_OFF_DURATION); });
    });
}

void BloodSplashAnimation::start() {
    CardAnimation::start();
    playEffect(Constants::SOUND_HEART_BEAT);
}

void BloodSplashAnimation::triggerExtraGraphicsTweening() {
    centreOn(*mExtraGraphics, getTargetArea());
    mExtraGraphics->setAlpha(ALPHA_SHOWN);
    mAttachedToComponent->addChild(mExtraGraphics);
    // Unlike the fireball, the splash stays in mExtraGraphics while it waits for its removal.
    delayedCall(HALF_DURATION, this, &BloodSplashAnimation::removeExtraGraphicsOnComponent);
}

}  // namespace brackmoor
