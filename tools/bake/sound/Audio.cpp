/*
 * Brings a sound to a wanted loudness and encodes it as MP3 without letting the decoded peaks grow
 * too high. Mastering changes the samples in place, in an order that matters: rumble goes before
 * loudness is measured, and the limiter works from the resulting gain. Encoding works on a copy,
 * which it turns down until the decoded file is quiet enough. Samples are interleaved, so lengths
 * in frames are multiplied by the channels.
 */
#include "bake/sound/Audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>
#include <stdexcept>

#include <sndfile.hh>

#include "bake/core/Files.h"

namespace brackmoor::bake {
namespace {

constexpr double CEILING = 0.75;  // leaves room for MP3, which overshoots sharp peaks
constexpr float HIGHEST_DECODED_PEAK = 0.95F;
constexpr double MOST_LIMITING = 2.5;  // a click pressed harder than this loses its edge
constexpr double LIMITER_ATTACK = 0.002;
constexpr double LIMITER_RELEASE = 0.05;
constexpr float SILENCE = 0.0015F;
constexpr double RUMBLE_HERTZ = 100;

// Small speakers cannot play it, yet it would count as loudness and leave the rest too quiet.
void removeRumble(Samples& samples, std::size_t channels) {
    // A one-pole low-pass follows the slow part of each channel separately, and what it has
    // followed is subtracted. At 44100 Hz the factor would be about 0.014.
    constexpr auto FOLLOW = static_cast<float>(2 * std::numbers::pi * RUMBLE_HERTZ / SAMPLE_RATE);
    Samples rumble(channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float& low = rumble[i % channels];
        low += FOLLOW * (samples[i] - low);
        samples[i] -= low;
    }
}

// Keeps a running sum of squares over the last `length` samples and returns the root mean square
// of the loudest window. A shorter sound is still divided by the full length and so counts as
// quieter.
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
    // After this many samples about 37% (1/e) of the reduction remains. With 0.9 kept, a gain of
    // 0.5 may rise to 1 - 0.5 * 0.9 = 0.55 in the next step.
    const double kept = std::exp(-1 / static_cast<double>(samples));
    double previous = 1;
    for (double& gain : gains) previous = gain = std::min(gain, 1 - (1 - previous) * kept);
}

void encode(const Audio& audio, const fs::path& path) {
    SndfileHandle file(path, SFM_WRITE, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, static_cast<int>(audio.channels),
                       SAMPLE_RATE);
    double compression = 0.35;  // about 160 kbit/s for an orchestra
    file.command(SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    if (file.write(audio.samples.data(), std::ssize(audio.samples)) != std::ssize(audio.samples)) {
        throw std::runtime_error(file.strError());
    }
}

float decodePeak(const fs::path& path) {
    SndfileHandle file(path);
    Samples samples(static_cast<std::size_t>(file.frames() * file.channels()));
    file.read(samples.data(), std::ssize(samples));
    return findPeak(samples);
}

}  // namespace

float findPeak(const Samples& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

std::size_t toFrames(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * SAMPLE_RATE));
}

double Dice::between(double low, double high) {
    return low + (high - low) * static_cast<double>(mEngine()) / std::minstd_rand::max();
}

void Audio::master(double decibels, double stretch) {
    removeRumble(samples, channels);
    const double loudness = measureLoudestStretch(samples, toFrames(stretch) * channels);
    // Written as a negation so that NaN is refused along with silence.
    if (!(loudness > 0)) throw std::runtime_error("it makes no sound");
    // For -20 dB and a loudness of 0.05 the gain is 0.1 / 0.05 = 2. The second bound holds the
    // raised peak to 2.5 * 0.75 = 1.875, so the limiter never has to go below 0.4 for it.
    const double gain = std::min(std::pow(10, decibels / 20) / loudness, MOST_LIMITING * CEILING / findPeak(samples));

    std::vector<double> limits;
    // Stays 1 up to the ceiling; a raised peak of 1.5 gives 0.75 / 1.5 = 0.5.
    for (const float sample : samples) limits.push_back(CEILING / std::max(CEILING, gain * std::abs(sample)));
    ease(limits, toFrames(LIMITER_RELEASE) * channels);
    // Run backwards, this lowers the gain ahead of a peak, while the forward pass above lets it
    // recover afterwards.
    ease(limits | std::views::reverse, toFrames(LIMITER_ATTACK) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= static_cast<float>(gain * limits[i]);

    // Trimming may stop only at a whole frame, or the channels would shift.
    while (!samples.empty() && (std::abs(samples.back()) < SILENCE || samples.size() % channels != 0)) {
        samples.pop_back();
    }
}

std::string Audio::toMp3() const {
    const ScratchFolder scratch;
    const auto file = scratch.getPath() / "sound.mp3";
    Audio audio = *this;
    encode(audio, file);
    // The factor is below 0.8, as the peak exceeds 0.95: a peak of 1 scales by 0.75. Each round
    // encodes from the samples, not from the MP3.
    for (float peak = decodePeak(file); peak > HIGHEST_DECODED_PEAK; peak = decodePeak(file)) {
        for (float& sample : audio.samples) sample *= static_cast<float>(CEILING) / peak;
        encode(audio, file);
    }
    return readFile(file);
}

}  // namespace brackmoor::bake
