/*
 * Simulates and paints the particles of one emitter. Each `advanceTime` moves the living
 * particles, lets the emitter add new ones and then removes those whose age has reached their
 * life; `paintContent` draws the rest. New particles come after the move because `emit` has
 * already advanced them by their own part of the frame. What is kept has an age below its life, so
 * the divisions by life while painting never meet zero.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Texture.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

constexpr Rectangle UNIT_SQUARE = {-0.5, -0.5, 1, 1};

// Each system differs from the one before, yet every run of the game shows the same effects.
std::minstd_rand::result_type nextSeed() {
    // The engine starts from its fixed default seed, so a system's seed depends only on how many
    // were made before it.
    static std::mt19937 seeds;
    return seeds();
}

Point directionOf(double radians) {
    return {std::cos(radians), std::sin(radians)};
}

/// Rises from 0 to 1 over the first `share` of the way.
double ramp(double way, double share) {
    return way < share ? way / share : 1;
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleConfig& config, const Ref<Texture>& texture)
    : mConfig(config), mTexture(texture), mChance(nextSeed()) {}

void ParticleSystem::dispose() {
    stop(true);
    mTexture = nullptr;
    DisplayObject::dispose();
}

void ParticleSystem::start(double seconds) {
    mEmissionLeft = seconds;
    mJustStarted = true;
}

void ParticleSystem::stop(bool clearParticles) {
    mEmissionLeft = 0;
    if (!clearParticles) return;
    mParticles.clear();
    markContentChanged();
}

void ParticleSystem::advanceTime(double seconds) {
    if (mParticles.empty() && !isEmitting()) return;

    for (Particle& particle : mParticles) move(particle, seconds);
    // In the last frame only the time left counts. Endless emission stays infinite when seconds
    // are taken from it.
    if (isEmitting()) runEmitter(std::min(seconds, mEmissionLeft));
    std::erase_if(mParticles, [](const Particle& particle) { return particle.age >= particle.life; });
    markContentChanged();
}

void ParticleSystem::runEmitter(double seconds) {
    if (std::exchange(mJustStarted, false)) {
        // Without this, the first particles would trail from where the emitter last ran.
        mPreviousEmitter = mConfig.position;
        emit(mConfig.burst, 0);
    }
    mEmissionLeft -= seconds;
    mParticlesDue += mConfig.rate * seconds;

    // At 100 a second, a frame of 1/60 s makes 1.67 due: 1 is born and 0.67 carries over. Above
    // the cap the surplus goes with the whole part, so no backlog builds up.
    const int count = static_cast<int>(std::min<double>(mParticlesDue, mConfig.maxParticles));
    mParticlesDue -= std::floor(mParticlesDue);
    emit(count, seconds);
    mPreviousEmitter = mConfig.position;
}

// Births are spread over the frame and over the emitter's way in it, so that a fast emitter leaves no gaps.
void ParticleSystem::emit(int count, double seconds) {
    for (int index = 0; index < count && getNumParticles() < mConfig.maxParticles; ++index) {
        // With a count of 4 the births lie 0.75, 0.5, 0.25 and 0 of the frame back, oldest first.
        // When room runs out, the latest are left out.
        const double ago = static_cast<double>(count - 1 - index) / count;
        mParticles.push_back(makeParticle(mConfig.position + (mPreviousEmitter - mConfig.position) * ago));
        move(mParticles.back(), seconds * ago);
    }
}

ParticleSystem::Particle ParticleSystem::makeParticle(Point origin) {
    const Point spread = mConfig.positionVariance;
    const Point direction = directionOf(draw(mConfig.angle));
    return {.position = {draw({origin.x, spread.x}), draw({origin.y, spread.y})},
            .velocity = direction * draw(mConfig.speed),
            .life = draw(mConfig.life),
            .startSize = std::max(0.0, draw(mConfig.startSize)),
            .endSize = std::max(0.0, draw(mConfig.endSize)),
            .rotation = draw(mConfig.rotation),
            .spin = draw(mConfig.spin),
            .startColor = mConfig.startColor,
            .endColor = mConfig.endColor};
}

double ParticleSystem::draw(Varied range) {
    // The engine yields 1 to its maximum, so the bracket runs from just above -1 to 1: value 10
    // with variance 2 gives 8 to 12.
    return range.value + range.variance * (2.0 * static_cast<double>(mChance()) / std::minstd_rand::max() - 1);
}

void ParticleSystem::move(Particle& particle, double seconds) const {
    particle.age += seconds;
    // Dividing by 1 + drag * seconds slows a particle without turning it round, however long the
    // step: drag 5 over 0.5 s leaves 1/3.5 of the speed, where multiplying by 1 - 2.5 would
    // reverse it.
    particle.velocity = (particle.velocity + mConfig.gravity * seconds) * (1 / (1 + mConfig.drag * seconds));
    particle.position = particle.position + particle.velocity * seconds;
}

Matrix ParticleSystem::getPlacement(const Particle& particle) const {
    const double size = std::lerp(particle.startSize, particle.endSize, particle.age / particle.life);
    const double speed = mConfig.streak > 0 ? particle.velocity.length() : 0;
    const Point along =
        speed > 0 ? particle.velocity * (1 / speed) : directionOf(particle.rotation + particle.spin * particle.age);
    // Size 16, speed 200 and streak 0.05 make a quad 26 long and 16 wide. Without a streak, speed
    // is 0 here and the quad is square.
    const double length = size + speed * mConfig.streak;
    return {along.x * length, along.y * length,    -along.y * size,
            along.x * size,   particle.position.x, particle.position.y};
}

Pixel ParticleSystem::getTint(const Particle& particle, double alpha) const {
    const double way = particle.age / particle.life;
    const auto blend = [&](double Rgba::*channel) {
        return std::lerp(particle.startColor.*channel, particle.endColor.*channel, way);
    };
    const double presence = ramp(way, mConfig.fadeIn) * ramp(1 - way, mConfig.fadeOut);
    Pixel tint = Pixel::of(
        Rgba{blend(&Rgba::red), blend(&Rgba::green), blend(&Rgba::blue), blend(&Rgba::alpha) * presence * alpha});

    // The less alpha a premultiplied colour has, the more it glows and the less it covers.
    if (mConfig.blendMode == BlendMode::Add) {
        // A cooling of 0 leaves pure glow; with 1, a particle a quarter through its life has half
        // its alpha.
        tint.alpha = static_cast<std::uint8_t>(tint.alpha * mConfig.cooling * std::sqrt(way));
    }
    return tint;
}

void ParticleSystem::paintContent(Painter& painter, const PaintState& state) {
    if (!mTexture) return;
    for (const Particle& particle : mParticles) {
        painter.drawQuad(*mTexture->getGpuImage(), mTexture->getUvRect(), UNIT_SQUARE, getTint(particle, state.alpha),
                         {getPlacement(particle).then(state.transform)});
    }
}

}  // namespace brackmoor
