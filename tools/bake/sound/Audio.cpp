#include "bake/sound/Audio.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <stdexcept>

#include <sndfile.hh>

#include "bake/core/Files.h"

namespace brackmoor::bake {
namespace {

constexpr double CEILING = 0.72;       // MP3 overshoots sharp peaks by up to 2.5 dB
constexpr double MOST_LIMITING = 2.5;  // a click pressed harder than this loses its edge
constexpr double LIMITER_ATTACK = 0.002;
constexpr double LIMITER_RELEASE = 0.05;
constexpr float SILENCE = 0.0006F;

double measureLoudestStretch(const Samples& samples, std::size_t length) {
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        energy += samples[i] * samples[i];
        if (i >= length) energy -= samples[i - length] * samples[i - length];
        most = std::max(most, energy);
    }
    return std::sqrt(most / static_cast<double>(length));
}

/// Lets a gain that has been pressed down come back to 1 gradually, in the direction of the range.
void ease(auto&& gains, std::size_t samples) {
    const double kept = std::exp(-1 / static_cast<double>(samples));
    double previous = 1;
    for (double& gain : gains) previous = gain = std::min(gain, 1 - (1 - previous) * kept);
}

}  // namespace

std::size_t toFrames(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * SAMPLE_RATE));
}

double Dice::between(double low, double high) {
    return low + (high - low) * static_cast<double>(mEngine()) / std::minstd_rand::max();
}

void Audio::master(double decibels, double stretch) {
    double peak = 0;
    for (const float sample : samples) peak = std::max<double>(peak, std::abs(sample));
    const double loudness = measureLoudestStretch(samples, toFrames(stretch) * channels);
    if (!(loudness > 0)) throw std::runtime_error("it makes no sound");
    const double gain = std::min(std::pow(10, decibels / 20) / loudness, MOST_LIMITING * CEILING / peak);

    std::vector<double> limits;
    for (const float sample : samples) limits.push_back(CEILING / std::max(CEILING, gain * std::abs(sample)));
    ease(limits, toFrames(LIMITER_RELEASE) * channels);
    ease(limits | std::views::reverse, toFrames(LIMITER_ATTACK) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= static_cast<float>(gain * limits[i]);

    while (!samples.empty() && (std::abs(samples.back()) < SILENCE || samples.size() % channels != 0)) {
        samples.pop_back();
    }
}

std::string Audio::toMp3() const {
    const ScratchFolder scratch;
    const auto path = scratch.getPath() / "sound.mp3";
    {
        SndfileHandle file(path, SFM_WRITE, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, static_cast<int>(channels),
                           SAMPLE_RATE);
        double compression = 0.35;  // about 160 kbit/s for an orchestra
        file.command(SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
        if (file.write(samples.data(), std::ssize(samples)) != std::ssize(samples)) {
            throw std::runtime_error(file.strError());
        }
    }
    return readFile(path);
}

}  // namespace brackmoor::bake
