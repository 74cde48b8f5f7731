#pragma once

#include <string>

#include "game/view/anims/CardAnimation.h"

namespace brackmoor {

class Clip;

/// A fireball with flying embers, which shakes the screen.
class ExplosionAnimation : public CardAnimation {
public:
    static constexpr const char* EXTRA_IMAGE_NAME = "explosion_anim_tank";

    /// The embers are born up to `spread` from the centre. An empty sound stands for the usual one.
    ExplosionAnimation(double spread, std::string sound) : mSpread(spread), mSound(std::move(sound)) {}

protected:
    void start() override;
    void triggerExtraGraphicsTweening() override;
    void triggerParticleSystem() override;

private:
    double mSpread;
    std::string mSound;
};

/// A jet of fire that sweeps over the target from the edge that faces its enemy.
class FlamethrowerAnimation : public CardAnimation {
protected:
    void triggerParticleSystem() override;

private:
    bool isTargetFriendly() const;
    void sweep();

    bool mRotateClockWise = true;
};

/// For abilities that are heard and not seen.
class AudioOnlyAnimation : public CardAnimation {
protected:
    void start() override;
};

/// A spark on the portrait of a player whose action points change.
class APHighlightAnimation : public CardAnimation {
protected:
    void start() override;
    void triggerParticleSystem() override;
    double getUnloadDelay() const override { return MAX_DURATION; }
};

/// Plays a sequence of frames over the target, once, in one second.
class CustomSpritesheetAnimation : public CardAnimation {
public:
    explicit CustomSpritesheetAnimation(std::string framePrefix) : mFramePrefix(std::move(framePrefix)) {}

protected:
    void start() override;

private:
    std::string mFramePrefix;
};

/// A splash that stains the target for a moment.
class BloodSplashAnimation : public CardAnimation {
public:
    static constexpr const char* EXTRA_IMAGE_NAME = "blood_splash";

protected:
    void start() override;
    void triggerExtraGraphicsTweening() override;
};

}  // namespace brackmoor
