#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace brackmoor::bake {

inline constexpr int SAMPLE_RATE = 44100;

using Samples = std::vector<float>;

std::size_t toFrames(double seconds);
float findPeak(const Samples& samples);

/// Chance that is the same with every standard library.
class Dice {
public:
    double between(double low, double high);

private:
    std::minstd_rand mEngine;
};

/// Interleaved samples; 1 is full scale.
struct Audio {
    Samples samples;
    std::size_t channels = 1;

    /// Brings the loudest stretch of that many seconds to `decibels` below full scale, holds the peaks safely under
    /// clipping and cuts the silence off the end. Throws std::runtime_error if there is only silence.
    void master(double decibels, double stretch);

    /// Turned down further if it would clip when decoded.
    std::string toMp3() const;
};

}  // namespace brackmoor::bake
