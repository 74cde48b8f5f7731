/*
 * Gives views their highlights and cleans up after them. The pulse lives in mCurrentTween and the
 * edge particles in mHighlightParticleSystem; a null member means that effect is off. The
 * particles fade in, circle the edge through a chain of tweens, and leave by a fade whose
 * completion calls removeParticleSystem(). Disposal ends the effects before it takes the children
 * away.
 */
#include "game/view/components/Component.h"

#include <array>

#include "game/Constants.h"
#include "game/config/Config.h"
#include "game/particles/AssetsParticles.h"
#include "game/utils/Filters.h"
#include "game/utils/SpecialFX.h"
#include "platform/display/FrameScheduler.h"
#include "platform/particles/ParticleSystem.h"

namespace brackmoor {
namespace {

constexpr double TWEEN_FX_SPEED = 0.5;  // seconds for one side of the edge run
constexpr double PARTICLE_FADE_SECONDS = 0.5;
constexpr double GLOW_LINGER_SECONDS = 1.5;

// These let a tween drive the emitter's own coordinates, so it travels while the particle system
// itself stays at 0, 0.
constexpr auto EMITTER_X = Property::of<ParticleSystem, &ParticleSystem::getEmitterX, &ParticleSystem::setEmitterX>();
constexpr auto EMITTER_Y = Property::of<ParticleSystem, &ParticleSystem::getEmitterY, &ParticleSystem::setEmitterY>();

}  // namespace

void Component::dispose() {
    Tweens::killTweensOf(this);
    deactivateHighlightTween();
    removeParticleSystem(true);
    removeChildren(true);
    removeFromParent();
    Sprite::dispose();
}

void Component::manageFlattening() {
    if (Config::smIsFlattenOn) flatten();
}

void Component::activateHighlightTween(Rgb color, std::optional<Rgba>, std::optional<Rgba>) {
    mCurrentTween = SpecialFX::tweenToColor(this, 1, color);
}

void Component::deactivateHighlightTween(bool) {
    if (const auto pulse = std::exchange(mCurrentTween, nullptr)) {
        // Rewinding returns the colour to where the pulse began; killing it alone would leave the
        // tint of that moment.
        pulse->setProgress(0);
        pulse->kill();
    }
}

void Component::activateGlowOutline(bool on, bool delayedOff) {
    if (on) {
        setFilter(Filters::requestFilter(Constants::FILTER_GLOW_GREEN));
    } else if (delayedOff) {
        delayedCall(GLOW_LINGER_SECONDS, this, &Component::removeGlow);
    } else {
        removeGlow();
    }
}

void Component::removeGlow() {
    setFilter(nullptr);
}

void Component::activateSpecialHighlightParticle(std::optional<Rgba> startColor, std::optional<Rgba> endColor) {
    // Undoes manageFlattening(), since the particles change from frame to frame.
    unflatten();
    // A system that is still fading out is taken up again rather than replaced. If none can be
    // had, the highlight is left out.
    if (!mHighlightParticleSystem) mHighlightParticleSystem = AssetsParticles::requestParticleSystem("card_highlight");
    const auto particles = mHighlightParticleSystem;
    if (!particles) return;

    if (startColor && endColor) {
        particles->setStartColor(*startColor);
        particles->setEndColor(*endColor);
    }
    // Stops a fade out, whose completion would remove the system, and an earlier edge run, so that
    // only one run is active.
    Tweens::killTweensOf(particles);
    particles->setAlpha(ALPHA_HIDDEN);
    SpecialFX::tweenHighlightSocketToAlpha(particles, 1, PARTICLE_FADE_SECONDS);

    particles->setPosition(0, 0);
    addChild(particles);
    // Paired with the removal in removeParticleSystem().
    FrameScheduler::add(particles);
    particles->start();
    runAlongSide(0, getHighlightSize());
}

// The emitter runs clockwise from the top left corner, each side handing over to the next.
void Component::runAlongSide(int side, Point size) {
    // For a size of 200 by 100, side 0 goes from (0, 0) to (200, 0), and side 3 from (0, 100) back
    // to (0, 0), after which next is 0 again. Each side takes half a second whatever its length,
    // so a lap lasts two. The size is passed along from the activation and does not follow later
    // changes. The run has no end of its own: it lasts until the tweens of the particle system are
    // killed.
    const std::array<Point, 4> corners{{{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}}};
    const int next = (side + 1) % 4;
    const Point from = corners[side];
    const Point to = corners[next];
    Tweens::to(mHighlightParticleSystem, TWEEN_FX_SPEED, {{EMITTER_X, to.x, from.x}, {EMITTER_Y, to.y, from.y}},
               {.ease = Ease::Linear, .onComplete = {this, &Component::runAlongSide, next, size}});
}

void Component::deactivateSpecialHighlightParticle() {
    if (!mHighlightParticleSystem || mHighlightRequested) return;
    // The member stays set during the fade; it is cleared only when the removal runs.
    SpecialFX::tweenHighlightSocketToAlpha(mHighlightParticleSystem, 0, PARTICLE_FADE_SECONDS,
                                           {this, &Component::removeParticleSystem, false});
}

void Component::removeParticleSystem(bool dispose) {
    // The request is checked again here because a subclass may have set it while the particles
    // were fading.
    if (!mHighlightParticleSystem || mHighlightRequested) return;
    const auto particles = std::exchange(mHighlightParticleSystem, nullptr);
    particles->stop();
    particles->removeFromParent(dispose);
    FrameScheduler::remove(particles);
    // Ends the edge run too; otherwise its completion would call runAlongSide() with the member
    // already null.
    Tweens::killTweensOf(particles);
}

}  // namespace brackmoor
