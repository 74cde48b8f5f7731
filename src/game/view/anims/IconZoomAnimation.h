#pragma once

#include "game/view/anims/CardAnimation.h"

namespace brackmoor {

class Ability;

/// Stamps an ability's sign on the target. The sign of a lasting status is handed to the unit or player, who takes it
/// off when the status ends; any other fades by itself.
class IconZoomAnimation : public CardAnimation {
public:
    explicit IconZoomAnimation(Ref<Ability> ability) : mAbility(std::move(ability)) {}

protected:
    void start() override;

    /// Runs when the icon has come to rest on the target.
    virtual void onIconLanded();

    Ref<KDImage> mIconImage;

private:
    void handOverStatusIcon() const;
    void triggerIconZoomTransition();

    Ref<Ability> mAbility;
};

/// The sign turns for as long as it is shown.
class IconRotateAnimation : public IconZoomAnimation {
public:
    using IconZoomAnimation::IconZoomAnimation;

protected:
    void start() override;
};

/// The sign darts about the target before it fades.
class RandomizePosAnimation : public IconZoomAnimation {
public:
    using IconZoomAnimation::IconZoomAnimation;

protected:
    void onIconLanded() override;
};

}  // namespace brackmoor
