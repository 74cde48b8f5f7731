#pragma once

#include <optional>

#include "game/utils/KDCoordinate.h"
#include "game/view/components/Look.h"
#include "platform/display/Sprite.h"

namespace brackmoor {

class ParticleSystem;
class Tween;

/// The container that nearly every view derives from. It adds three highlights (a colour pulse, a green glow and
/// particles that run along its edge) and a disposal that takes its tweens and its whole subtree with it.
class Component : public Sprite {
public:
    /// Stops the component's tweens and effects, disposes its children and takes it off its parent.
    void dispose() override;

    /// Views call this once they are built.
    virtual void manageFlattening();

    KDCoordinate getVisualComponentCoords() const { return {getX(), getY()}; }

    /// Pulses towards `color`. The two further colours are for subclasses that add the edge particles.
    virtual void activateHighlightTween(Rgb color = 0x00FF00, std::optional<Rgba> startColor = {},
                                        std::optional<Rgba> endColor = {});
    /// `force` is for subclasses; the base ends its pulse either way.
    virtual void deactivateHighlightTween(bool force = false);

    void activateGlowOutline(bool on, bool delayedOff = false);

    /// The particles keep their own colours unless both are given.
    virtual void activateSpecialHighlightParticle(std::optional<Rgba> startColor = {},
                                                  std::optional<Rgba> endColor = {});
    virtual void deactivateSpecialHighlightParticle();

    /// True until the edge particles have faded out.
    bool isSpecialHighlightingOn() const { return mHighlightParticleSystem != nullptr; }

protected:
    /// Makes a child, adds it on top and answers it.
    template <class T, class... Args>
    Ref<T> addNew(Args&&... args) {
        auto child = make<T>(std::forward<Args>(args)...);
        addChild(child);
        return child;
    }

    /// The width and height of the rectangle that the edge particles run around.
    virtual Point getHighlightSize() const { return {getWidth(), getHeight()}; }

    void removeParticleSystem(bool dispose = false);

    Ref<Tween> mCurrentTween;
    Ref<ParticleSystem> mHighlightParticleSystem;

    /// While a subclass sets this, the edge particles are neither faded out nor removed.
    bool mHighlightRequested = false;

private:
    void runAlongSide(int side, Point size);
    void removeGlow();
};

}  // namespace brackmoor
