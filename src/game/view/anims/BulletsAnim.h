#pragma once

#include <string>
#include <vector>

#include "game/view/anims/CardAnimation.h"

namespace brackmoor {

/// How a weapon fires.
struct Volley {
    int shots = 5;
    std::string sound = "gun_fire";  ///< of one shot; empty for silence
    double secondsBetweenShots = 0.2;
    std::string holeImage = "bullet_hole";
    double holeScale = 0.5;
};

/// Shots that punch holes into the target. A card keeps its holes until it is promoted, healed or removed; those in a
/// portrait fade by themselves.
class BulletsAnim : public CardAnimation {
public:
    explicit BulletsAnim(Volley volley = {}) : mVolley(std::move(volley)) {}

    void setup(const Ref<Sprite>& target, std::string_view particleName = {},
               const Ref<KDImage>& extraGraphics = {}) override;
    void dispose() override;

protected:
    void triggerExtraGraphicsTweening() override;
    void removeExtraGraphicsOnComponent() override;
    bool leavesMarks() const override { return true; }

    /// Places the holes and schedules their shots.
    virtual void performBulletsTweening();
    virtual void playSpecialFXOnShoot(const KDImage& /*hole*/) {}

    /// What can be hit, in the animation's own space: a card's picture, or the part of the portrait.
    Rectangle getHitArea() const;

    void shoot(const Ref<KDImage>& hole);
    void addBulletImageToDisplayList(const Ref<KDImage>& hole);

    Volley mVolley;
    std::vector<Ref<KDImage>> mBulletImagesCatalog;
};

/// Small arms, which differ from nation to nation in their volley only.
class InfantryBulletsAnim : public BulletsAnim {
public:
    using BulletsAnim::BulletsAnim;
};

/// One shell, which leaves a large hole and smoke.
class TankBulletAnim : public BulletsAnim {
public:
    TankBulletAnim();

    void setup(const Ref<Sprite>& target, std::string_view particleName = {},
               const Ref<KDImage>& extraGraphics = {}) override;
};

/// A strafing run: two lines of holes down the target.
class AirplaneBulletsAnim : public BulletsAnim {
public:
    AirplaneBulletsAnim();

protected:
    void performBulletsTweening() override;

private:
    Point getRunStart() const;
};

/// One aimed shot.
class SniperBulletsAnim : public BulletsAnim {
public:
    SniperBulletsAnim();

protected:
    void performBulletsTweening() override;
};

/// An ability's hail of bullets, with sparks at every hole.
class BulletsMixAnimation : public BulletsAnim {
public:
    BulletsMixAnimation();

protected:
    void start() override;
    void triggerParticleSystem() override;
    void playSpecialFXOnShoot(const KDImage& hole) override;
};

}  // namespace brackmoor
