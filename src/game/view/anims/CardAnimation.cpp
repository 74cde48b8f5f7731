/*
 * Plays a timed effect on a sprite and clears it away again. Binding the target leads straight
 * into start, which shows the picture and the particles and books the end. By default particles
 * are emitted for 1 s, unloading begins at 2 s, and the object leaves its parent at 4 s unless
 * marks keep it on a card. Subclasses vary single steps through the virtual methods, while the
 * target is held weakly throughout.
 */
#include "game/view/anims/CardAnimation.h"

#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/particles/AssetsParticles.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/KDImage.h"
#include "platform/display/FrameScheduler.h"
#include "platform/particles/ParticleSystem.h"

namespace brackmoor {
namespace {

constexpr double FADE_SECONDS = 1;
constexpr double MARKS_LINGER_SECONDS = 1;

// An attachment yields the card that owns its socket, or null when it sits in no socket; start
// then draws nothing. Other targets come back unchanged.
Ref<Sprite> unitInPlaceOfAttachment(const Ref<Sprite>& target) {
    const auto card = as<KDCard>(target);
    if (!card || card->getType() != KDCard::TYPE_ATTACHMENT) return target;
    const auto socket = card->getAttachedToSocket();
    return socket ? socket->getParentCard() : nullptr;
}

}  // namespace

void CardAnimation::setup(const Ref<Sprite>& target, std::string_view particleName, const Ref<KDImage>& extraGraphics) {
    mAttachedToComponent = unitInPlaceOfAttachment(target);
    // The portrait is found through the bound target, so the binding above must come first.
    if (const auto portrait = getTargetPortrait()) portrait->setCardAnimationAttached(this);
    mParticleSystem = AssetsParticles::requestParticleSystem(particleName);
    mExtraGraphics = extraGraphics;
    start();
}

void CardAnimation::start() {
    if (!mAttachedToComponent) return;
    triggerExtraGraphicsTweening();
    if (mParticleSystem) triggerParticleSystem();
    delayedCall(getUnloadDelay(), this, &CardAnimation::onTimeUp);

    const auto card = getTargetCard();
    // A target that is neither a card nor part of a portrait gives no home: the particles go onto
    // the target itself, but this object and its picture are not added here.
    if (const auto home = card ? Ref<Sprite>(card->getAbsAnimsLayer()) : Ref<Sprite>(getTargetPortrait())) {
        home->addChild(this);
    }
}

void CardAnimation::triggerExtraGraphicsTweening() {
    if (mExtraGraphics) addChild(mExtraGraphics);
}

void CardAnimation::triggerParticleSystem() {
    const auto card = getTargetCard();
    const Point centre = getTargetArea().center();
    if (card && card->isUnit()) {
        if (const auto layer = card->getAbsAnimsLayer()) {
            // The centre is in the card's space but the particles hang on the layer, so the
            // layer's offset comes off: centre (50, 70) with a layer at (10, 20) gives (40, 50).
            mParticleSystem->setPosition(centre.x - layer->getX(), centre.y - layer->getY());
            layer->addChild(mParticleSystem);
        }
    } else if (card || getTargetPortrait()) {
        showParticlesOnScreen(getTargetAreaOnScreen().center());
    } else {
        mParticleSystem->setPosition(centre.x, centre.y);
        mAttachedToComponent->addChildAt(mParticleSystem, 0);
    }
    FrameScheduler::add(mParticleSystem);
    mParticleSystem->start(MAX_DURATION);
}

void CardAnimation::showParticlesOnScreen(Point position) {
    mParticleSystem->setPosition(position.x, position.y);
    InstanceMng::getCurrentScreen()->addChild(mParticleSystem);
    FrameScheduler::add(mParticleSystem);
}

void CardAnimation::onTimeUp() {
    unload();
    if (leavesMarks() && getTargetCard()) return;
    // The 2 s match the picture's exit booked by unload, 1 s of waiting and 1 s of fading, so its
    // parent does not go first.
    delayedCall(MARKS_LINGER_SECONDS + FADE_SECONDS, this, &CardAnimation::removeFromParent, false);
}

void CardAnimation::unload(bool force) {
    // The member is emptied before the fade, so a second call, such as the one from dispose, does
    // not fade the same particles twice.
    if (const auto particles = std::exchange(mParticleSystem, nullptr)) fadeAndRemove(particles, FADE_SECONDS);
    if (force || !getTargetCard()) {
        delayedCall(MARKS_LINGER_SECONDS, this, &CardAnimation::removeExtraGraphicsOnComponent);
    }
    removeEventListeners();
}

void CardAnimation::removeExtraGraphicsOnComponent() {
    if (const auto image = std::exchange(mExtraGraphics, nullptr)) fadeAndRemove(image, FADE_SECONDS);
}

void CardAnimation::dispose() {
    unload();
    // Must follow unload, which may just have booked the removal of the picture.
    Tweens::killDelayedCallsOf(*this);
    mExtraGraphics.reset();
    Component::dispose();
}

Ref<KDCard> CardAnimation::getTargetCard() const {
    return as<KDCard>(mAttachedToComponent);
}

Ref<KDBattlefieldUserPortrait> CardAnimation::getTargetPortrait() const {
    return mAttachedToComponent ? as<KDBattlefieldUserPortrait>(mAttachedToComponent->getParent()) : nullptr;
}

Rectangle CardAnimation::getTargetArea() const {
    const auto card = getTargetCard();
    // Needs a bound target; start returns before reaching this when there is none.
    return card ? card->getFaceArea() : mAttachedToComponent->getBounds(*mAttachedToComponent);
}

Rectangle CardAnimation::getTargetAreaOnScreen() const {
    const Rectangle area = getTargetArea();
    // Converting two opposite corners, not just the origin, carries any scaling of the target into
    // the size.
    const Point from = mAttachedToComponent->localToGlobal({area.x, area.y});
    const Point to = mAttachedToComponent->localToGlobal({area.right(), area.bottom()});
    return Rectangle::fromEdges(from.x, from.y, to.x, to.y);
}

void CardAnimation::playEffect(const std::string& sound) {
    SoundManager::getInstance().playSound(sound, SoundManager::TYPE_SFX);
}

void CardAnimation::fadeAndRemove(const Ref<DisplayObject>& object, double seconds) {
    // The callback holds its own reference, so the object lives through the fade although the
    // caller has emptied its member.
    SpecialFX::tweenToAlpha(object, ALPHA_HIDDEN, seconds, SpecialFX::ONCE, [object] {
        Tweens::killTweensOf(object);
        FrameScheduler::remove(object);
        object->removeFromParent();
    });
}

}  // namespace brackmoor
