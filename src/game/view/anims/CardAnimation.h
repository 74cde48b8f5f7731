#pragma once

#include <string_view>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDBattlefieldUserPortrait;
class KDCard;
class KDImage;

/// A short effect on a card, on a part of a player's portrait, or on a card tile that a pack reveals: a particle effect
/// and perhaps a picture. It ends itself on timers and reports nothing; whoever must wait, waits `MAX_DURATION`.
class CardAnimation : public Component {
public:
    /// Seconds for which the particles are emitted, and which the battle reserves for one ability's animation.
    static constexpr double MAX_DURATION = 1;

    /// Binds the animation and starts it. An attachment passes it on to its unit; without a target nothing is drawn.
    virtual void setup(const Ref<Sprite>& target, std::string_view particleName = {},
                       const Ref<KDImage>& extraGraphics = {});

    /// Fades the particles out. What the animation has drawn on a card stays there unless `force` is set.
    void unload(bool force = false);

    void dispose() override;

protected:
    /// Runs once the animation is bound, with or without a target.
    virtual void start();
    virtual void triggerExtraGraphicsTweening();
    virtual void triggerParticleSystem();
    virtual void removeExtraGraphicsOnComponent();
    virtual double getUnloadDelay() const { return 2 * MAX_DURATION; }

    /// Whether the animation has left marks that keep it on its card once it is over.
    virtual bool leavesMarks() const { return false; }

    /// None unless the target is a card.
    Ref<KDCard> getTargetCard() const;
    /// None unless the target is a part of a portrait.
    Ref<KDBattlefieldUserPortrait> getTargetPortrait() const;

    /// The target's face, in its own space and on the stage.
    Rectangle getTargetArea() const;
    Rectangle getTargetAreaOnScreen() const;

    /// Puts the particles above everything else, with their origin at a point of the stage.
    void showParticlesOnScreen(Point position);

    static void playEffect(const std::string& sound);
    static void fadeAndRemove(const Ref<DisplayObject>& object, double seconds);

    Weak<Sprite> mAttachedToComponent;
    Ref<ParticleSystem> mParticleSystem;
    Ref<KDImage> mExtraGraphics;

private:
    void onTimeUp();
};

}  // namespace brackmoor
