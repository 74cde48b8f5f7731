#pragma once

#include <filesystem>
#include <string_view>

#include "platform/display/Color.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

/// A value that each particle draws for itself, evenly between `value - variance` and `value + variance`.
struct Varied {
    double value = 0;
    double variance = 0;
};

/// How an emitter behaves: the content of a file in data/particles, whose README describes the format.
/// Lengths are stage units, times seconds and angles radians (degrees in the file).
struct ParticleConfig {
    /// Both throw an error that names the cause when the description is unusable.
    static ParticleConfig load(const std::filesystem::path& file);
    static ParticleConfig parse(std::string_view xml);

    int maxParticles = 100;
    double rate = 100;  ///< particles a second
    int burst = 0;      ///< particles at the moment of starting
    BlendMode blendMode = BlendMode::Normal;

    Point position = {};
    Point positionVariance = {};

    Varied life = {1, 0};
    Varied angle = {};
    Varied speed = {};
    Point gravity = {};
    double drag = 0;  ///< how quickly speed is lost, per second

    Varied startSize = {16, 0};
    Varied endSize = {16, 0};
    Varied rotation = {};
    Varied spin = {};

    /// Draws a particle as a streak along its path, as long as the way it goes in this time.
    double streak = 0;

    Rgba startColor = {};
    Rgba endColor = {};
    double fadeIn = 0;   ///< the share of its life in which a particle appears
    double fadeOut = 0;  ///< and that in which it vanishes

    /// How much of the additive glow a particle has lost by the end of its life: flames turn to smoke.
    double cooling = 0;
};

}  // namespace brackmoor
