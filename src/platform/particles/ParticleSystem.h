#pragma once

#include <limits>
#include <random>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/particles/ParticleConfig.h"

namespace brackmoor {

class Texture;

/// An emitter and its particles. It is made stopped, and runs while it is on the `FrameScheduler`. It has no bounds and
/// takes no touches. Its chance is its own, so effects never disturb the game's random numbers.
class ParticleSystem : public DisplayObject {
public:
    static constexpr double ENDLESS = std::numeric_limits<double>::infinity();

    ParticleSystem(const ParticleConfig& config, const Ref<Texture>& texture);

    void dispose() override;

    /// Emits for so long from now. May be called again at any time.
    void start(double seconds = ENDLESS);

    /// Ends the emission; the particles live on unless they are cleared.
    void stop(bool clearParticles = false);

    bool isEmitting() const { return mEmissionLeft > 0; }
    int getNumParticles() const { return static_cast<int>(mParticles.size()); }
    const Ref<Texture>& getTexture() const { return mTexture; }

    // The emitter, in the system's own space. Changes leave the particles already emitted as they are.

    double getEmitterX() const { return mConfig.position.x; }
    double getEmitterY() const { return mConfig.position.y; }
    double getEmitterXVariance() const { return mConfig.positionVariance.x; }
    double getEmitterYVariance() const { return mConfig.positionVariance.y; }
    double getEmitAngle() const { return mConfig.angle.value; }
    const Rgba& getStartColor() const { return mConfig.startColor; }
    const Rgba& getEndColor() const { return mConfig.endColor; }
    int getMaxParticles() const { return mConfig.maxParticles; }

    void setEmitterX(double x) { mConfig.position.x = x; }
    void setEmitterY(double y) { mConfig.position.y = y; }
    void setEmitterXVariance(double variance) { mConfig.positionVariance.x = variance; }
    void setEmitterYVariance(double variance) { mConfig.positionVariance.y = variance; }
    void setEmitAngle(double radians) { mConfig.angle.value = radians; }
    void setStartColor(const Rgba& color) { mConfig.startColor = color; }
    void setEndColor(const Rgba& color) { mConfig.endColor = color; }
    void setMaxParticles(int count) { mConfig.maxParticles = count; }

    void advanceTime(double seconds) override;
    std::optional<Rectangle> measure(const Matrix& /*toSpace*/) const override { return std::nullopt; }

protected:
    void paintContent(Painter& painter, const PaintState& state) override;

private:
    struct Particle {
        Point position;
        Point velocity;
        double age = 0;
        double life = 0;
        double startSize = 0;
        double endSize = 0;
        double rotation = 0;
        double spin = 0;
        Rgba startColor;
        Rgba endColor;
    };

    void runEmitter(double seconds);
    void emit(int count, double seconds);
    Particle makeParticle(Point origin);
    void move(Particle& particle, double seconds) const;
    Matrix getPlacement(const Particle& particle) const;
    Pixel getTint(const Particle& particle, double alpha) const;
    double draw(Varied range);

    ParticleConfig mConfig;
    Ref<Texture> mTexture;
    std::vector<Particle> mParticles;
    std::minstd_rand mChance;
    Point mPreviousEmitter;
    double mEmissionLeft = 0;
    double mParticlesDue = 0;
    bool mJustStarted = false;
};

}  // namespace brackmoor
