/*
 * Fires a volley at a target and leaves a hole for each shot. Setup creates one image per shot,
 * performBulletsTweening places them and schedules the calls, and shoot shows a hole, plays the
 * sound and then calls the hook for extra effects. Subclasses vary the volley, the placement or
 * the hook. Setup has to come before the placement, because some subclasses read the catalog by
 * index or take its first image.
 */
#include "game/view/anims/BulletsAnim.h"

#include <cmath>

#include "game/Constants.h"
#include "game/controller/SoundManager.h"
#include "game/model/board/card/KDCard.h"
#include "game/utils/Utils.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/KDImage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double SHOT_VOLUME = 0.2;
constexpr double HOLE_FADE_SECONDS = 0.5;

/// Where a hole starts along one side of the target. The shots keep clear of its rim.
double scatter(double start, double length, double holeLength) {
    constexpr double RIM = 0.15;
    // The hole's length comes off the far end because the result is its near edge. On a side of
    // 100 a hole of 10 starts between 15 and 75, and so ends by 85.
    return start + Utils::randomNumber(length * RIM, length * (1 - RIM) - holeLength);
}

}  // namespace

void BulletsAnim::setup(const Ref<Sprite>& target, std::string_view particleName, const Ref<KDImage>& extraGraphics) {
    for (int shot = 0; shot < mVolley.shots; ++shot) {
        const auto& hole = mBulletImagesCatalog.emplace_back(make<KDImage>(mVolley.holeImage));
        // Scaled here, before any placement, since the placements measure the holes by their width
        // and height.
        hole->setScale(mVolley.holeScale);
    }
    // The base setup comes last, so whatever it sets off finds the catalog filled.
    CardAnimation::setup(target, particleName, extraGraphics);
}

void BulletsAnim::dispose() {
    mBulletImagesCatalog.clear();
    CardAnimation::dispose();
}

void BulletsAnim::triggerExtraGraphicsTweening() {
    CardAnimation::triggerExtraGraphicsTweening();
    performBulletsTweening();
}

void BulletsAnim::performBulletsTweening() {
    const Rectangle area = getHitArea();
    for (int shot = 0; const auto& hole : mBulletImagesCatalog) {
        hole->setX(scatter(area.x, area.width, hole->getWidth()));
        hole->setY(scatter(area.y, area.height, hole->getHeight()));
        // The first shot has no delay; at 0.2 seconds between shots the fourth comes after 0.6.
        delayedCall(shot++ * mVolley.secondsBetweenShots, this, &BulletsAnim::shoot, hole);
    }
}

Rectangle BulletsAnim::getHitArea() const {
    const auto card = getTargetCard();
    if (!card) return mAttachedToComponent->getBounds();
    // Only the size of a card's picture counts, and its offset is dropped: the area starts at 0,
    // 0. A card without a picture lends the size of its target area.
    const Rectangle face = card->getBG() ? card->getBG()->getBounds() : getTargetArea();
    return {0, 0, face.width, face.height};
}

void BulletsAnim::shoot(const Ref<KDImage>& hole) {
    // The hole must be in the display list before the hook runs, because BulletsMixAnimation reads
    // its place on the stage.
    addBulletImageToDisplayList(hole);
    if (!mVolley.sound.empty()) {
        SoundManager::getInstance().playSound(mVolley.sound, SoundManager::TYPE_SFX, SHOT_VOLUME);
    }
    playSpecialFXOnShoot(*hole);
}

void BulletsAnim::addBulletImageToDisplayList(const Ref<KDImage>& hole) {
    addChild(hole);
}

void BulletsAnim::removeExtraGraphicsOnComponent() {
    CardAnimation::removeExtraGraphicsOnComponent();
    // The exchange empties the catalog before the fades begin, so a second call does not fade the
    // same holes again.
    for (const auto& hole : std::exchange(mBulletImagesCatalog, {})) fadeAndRemove(hole, HOLE_FADE_SECONDS);
}

TankBulletAnim::TankBulletAnim()
    : BulletsAnim({.shots = 1, .sound = "tank_fire_2", .holeImage = "tank_bullet_hole", .holeScale = 1}) {}

// The caller's particle name is ignored: a shell brings its own smoke.
void TankBulletAnim::setup(const Ref<Sprite>& target, std::string_view, const Ref<KDImage>& extraGraphics) {
    BulletsAnim::setup(target, "smoke_fire", extraGraphics);
}

AirplaneBulletsAnim::AirplaneBulletsAnim()
    : BulletsAnim({.shots = 8, .sound = "airplane_fire", .secondsBetweenShots = 0.1, .holeScale = 0.7}) {}

void AirplaneBulletsAnim::performBulletsTweening() {
    constexpr double RIGHT_GUN_LAG = 0.01;
    const Point start = getRunStart();
    // Holes are taken in pairs, so the number of shots has to be even for each hole to be placed
    // and shown.
    for (int pair = 0; pair < mVolley.shots / 2; ++pair) {
        const auto& left = mBulletImagesCatalog[2 * pair];
        const auto& right = mBulletImagesCatalog[2 * pair + 1];
        // Each pair sits one hole height below the last, cut down to half units: for a height of
        // 10.3 the fourth pair is 30.5 down, not 30.9.
        left->setPosition(start.x, start.y + std::trunc(2 * pair * left->getHeight()) / 2);
        // Measured from the left hole, which must be placed first.
        right->setPosition(left->getBounds().right() + 1, left->getY());

        const double time = pair * mVolley.secondsBetweenShots;
        delayedCall(time, this, &AirplaneBulletsAnim::shoot, left);
        // The right hole appears without shoot, so a pair makes one sound: eight holes, four shots
        // heard.
        delayedCall(time + RIGHT_GUN_LAG, this, &AirplaneBulletsAnim::addBulletImageToDisplayList, right);
    }
}

Point AirplaneBulletsAnim::getRunStart() const {
    constexpr double BELOW_NAME_PLATE = 1.35;
    // The width includes the scale, so dividing restores the full size: 14 at 0.7 gives 20, and
    // the run starts 10 left of the first third.
    const double unscaledHoleWidth = mBulletImagesCatalog.front()->getWidth() / mVolley.holeScale;
    const Rectangle area = getTargetCard() ? getTargetArea() : getHitArea();
    const double x = area.x + area.width / 3 - unscaledHoleWidth / 2;

    const auto portrait = getTargetPortrait();
    if (!portrait) return {x, area.y + area.height / 7};
    const auto namePlate = portrait->getNameFrame();
    return {x,
            area.y + (namePlate ? namePlate->getHeight() * BELOW_NAME_PLATE : portrait->getFrameImage()->getHeight())};
}

SniperBulletsAnim::SniperBulletsAnim() : BulletsAnim({.shots = 1, .sound = "sniper_fire"}) {}

void SniperBulletsAnim::performBulletsTweening() {
    const auto& hole = mBulletImagesCatalog.front();
    const auto portrait = getTargetPortrait();
    if (portrait && portrait->getUserImage()) {
        hole->setPosition(portrait->getUserImage()->getBounds(*portrait).center().x, 0);
    } else {
        const Point centre = getHitArea().center();
        // The position is the hole's top left corner, so half its size is taken off to centre it.
        hole->setPosition(centre.x - hole->getWidth() / 2, centre.y - hole->getHeight() / 2);
    }
    delayedCall(0, this, &SniperBulletsAnim::shoot, hole);
}

// The shots are silent because start plays one sound for the whole hail. The last of the ten falls
// after 9 * 0.15 = 1.35 seconds.
BulletsMixAnimation::BulletsMixAnimation() : BulletsAnim({.shots = 10, .sound = "", .secondsBetweenShots = 0.15}) {}

void BulletsMixAnimation::start() {
    BulletsAnim::start();
    playEffect(Constants::SOUND_GUNSHOTS);
}

void BulletsMixAnimation::triggerParticleSystem() {
    // At the origin, the emitter can take stage coordinates as they are. Nothing is emitted until
    // the first shot.
    showParticlesOnScreen({});
}

void BulletsMixAnimation::playSpecialFXOnShoot(const KDImage& hole) {
    constexpr double SPARK_SECONDS = 0.05;
    // A delayed shot can arrive when its hole has no place on the stage, and then there is no
    // point to spark from.
    if (!mParticleSystem || !hole.isOnStage()) return;
    const Point centre = hole.getStageBounds().center();
    mParticleSystem->setEmitterX(centre.x);
    mParticleSystem->setEmitterY(centre.y);
    // The burst of 0.05 seconds is over before the next shot, 0.15 seconds later, moves the shared
    // emitter.
    mParticleSystem->start(SPARK_SECONDS);
}

}  // namespace brackmoor
