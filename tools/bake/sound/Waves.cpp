/*
 * Builds a layer of sound as a buffer of samples that successive passes rewrite in place. An
 * oscillator fills the buffer, then come the filters, the flutter, the volume envelope and the
 * distortion; all but the envelope leave the buffer alone when their option is absent. Frequencies
 * are glides looked up by the share of the layer that has passed, so they stretch with its length.
 * Reverberation is a separate step for the caller and makes the buffer longer.
 */
#include "bake/sound/Waves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brackmoor::bake {
namespace {

constexpr double TURN = 2 * std::numbers::pi;

/// A frequency that glides through evenly spaced values, written "900>200>400".
class Glide {
public:
    Glide(const Line& line, std::string_view option) {
        const auto text = line.findOption(option);
        if (!text) return;
        for (const auto& step : split(*text, '>')) {
            const double hertz = line.toNumber(step);
            // Half the sample rate is the highest frequency that samples can carry. Staying below
            // it also keeps the tangent in filter finite, as staying above zero does the
            // logarithm.
            if (hertz <= 0 || hertz >= SAMPLE_RATE / 2.0) line.fail(step + " Hz is out of range");
            mLogarithms.push_back(std::log(hertz));
        }
    }

    bool isGiven() const { return !mLogarithms.empty(); }

    /// In cycles a sample, `share` of the way through the layer.
    double getRate(double share) const {
        // Needs at least one value, so callers ask isGiven first. With 900>200>400, a share of
        // 0.75 gives position 1.5, halfway from 200 to 400. Blending logarithms makes that about
        // 283 Hz instead of 300, so the glide sounds even in pitch.
        const double position = share * static_cast<double>(mLogarithms.size() - 1);
        const auto step = static_cast<std::size_t>(position);
        const double next = mLogarithms[std::min(step + 1, mLogarithms.size() - 1)];
        return std::exp(std::lerp(mLogarithms[step], next, position - std::floor(position))) / SAMPLE_RATE;
    }

private:
    std::vector<double> mLogarithms;
};

/// A wave's next sample from the cycles made so far, the cycles a sample, and chance.
using Wave = double (*)(double cycles, double rate, Dice& dice);

// The overtones of a struck bar, each dying sooner than the one below.
double ringMetal(double cycles, double rate, Dice&) {
    double sample = 0;
    for (const double overtone : {1.0, 1.47, 2.09, 2.76, 3.9, 5.4}) {
        // Past half the sample rate an overtone would fold back as a false lower tone. The list
        // rises, so the rest can go too.
        if (overtone * rate > 0.5) break;
        sample += std::sin(TURN * cycles * overtone) / overtone * std::exp(-cycles * (overtone - 1) / 400);
    }
    return sample;
}

// Each cycle is one firing of a cylinder: a thump with a puff of exhaust, and no two alike.
double runEngine(double cycles, double, Dice& dice) {
    const double stroke = cycles - std::floor(cycles);
    // The floor numbers the firing, so its strength holds for a whole cycle, somewhere between
    // 0.65 and 1.35.
    const double unevenness = 1 + 0.35 * std::sin(std::floor(cycles) * 2.1);
    return unevenness * std::exp(-4 * stroke) * (std::sin(TURN * stroke) + dice.between(-0.6, 0.6));
}

// Crackle compares a throw with the cycles a sample, so a pitch of 50 gives about 50 clicks a
// second at random moments.
const std::map<std::string_view, Wave> WAVES{
    {"noise", [](double, double, Dice& dice) { return dice.between(-1, 1); }},
    {"crackle", [](double, double rate, Dice& dice) { return dice.between(0, 1) < rate ? dice.between(-1, 1) : 0; }},
    {"sine", [](double cycles, double, Dice&) { return std::sin(TURN * cycles); }},
    {"saw", [](double cycles, double, Dice&) { return 2 * (cycles - std::round(cycles)); }},
    {"metal", ringMetal},
    {"engine", runEngine},
};

/// Calls back with each sample and the share of the way through that it stands at.
void forEachSample(Samples& samples, auto change) {
    // Runs strictly in order, as callbacks carry state from one sample to the next. The share
    // starts at 0 and stops just short of 1.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<float>(change(samples[i], static_cast<double>(i) / static_cast<double>(samples.size())));
    }
}

enum class Pass { LOW, BAND, HIGH };

// A state-variable filter, which stays stable while its frequency moves.
void filter(Samples& samples, Pass pass, const Glide& frequency, double resonance) {
    if (!frequency.isGiven()) return;
    double first = 0;
    double second = 0;
    forEachSample(samples, [&](double sample, double share) {
        const double step = std::tan(std::numbers::pi * frequency.getRate(share));
        const double damping = 1 / resonance + step;
        const double high = (sample - damping * first - second) / (1 + step * damping);
        const double band = step * high + first;
        const double low = step * band + second;
        // The state moves on only after all three outputs are known, because they are worked out
        // from the old state.
        first = step * high + band;
        second = step * band + low;
        return pass == Pass::LOW ? low : pass == Pass::BAND ? band : high;
    });
}

void flutter(Samples& samples, const Glide& rate, double depth) {
    if (!rate.isGiven()) return;
    double cycles = 0;
    forEachSample(samples, [&](double sample, double share) {
        // Adding up the rate keeps the phase continuous while it glides. The gain swings between 1
        // and 1 - depth, so a depth of 0.6 dips to 0.4.
        cycles += rate.getRate(share);
        return sample * (1 - depth * (1 - std::cos(TURN * cycles)) / 2);
    });
}

void shape(Samples& samples, const Line& layer, double length) {
    const double attack = layer.getNumber("attack", 0.0005);
    // Dividing by infinity makes the exponent zero, so a layer without a decay holds its level
    // until the release.
    const double decay = layer.getNumber("decay", INFINITY);
    const double release = layer.getNumber("release", length / 5);
    // A span of zero is never divided by, as no time lies below it. Halfway through a span the
    // gain is 0.5 to the power 1.5, about 0.35.
    const auto ramp = [](double time, double span) { return time < span ? std::pow(time / span, 1.5) : 1; };
    forEachSample(samples, [&](double sample, double share) {
        const double time = share * length;
        return sample * ramp(time, attack) * std::exp(-std::max(0.0, time - attack) / decay) *
               ramp(length - time, release);
    });
}

void saturate(Samples& samples, double drive) {
    const float peak = findPeak(samples);
    // Dividing by the peak makes a drive act alike on loud and quiet layers, and silence has no
    // peak to divide by. A drive of 2 brings the peak to tanh 2, about 0.96.
    if (drive <= 0 || peak == 0) return;
    forEachSample(samples, [&](double sample, double) { return std::tanh(sample / peak * drive); });
}

}  // namespace

bool isWave(std::string_view name) {
    return WAVES.contains(name);
}

Samples synthesise(const Line& layer, Dice& dice) {
    constexpr double DECAYS_TO_SILENCE = 6;
    // Without a length, six decays follow the attack, by when exp(-6) leaves about 0.25% of the
    // level. An attack of 0.1 and a decay of 0.5 give 3.1 seconds.
    const double length =
        layer.getNumber("length", layer.getNumber("attack", 0) + DECAYS_TO_SILENCE * layer.getNumber("decay", 0));
    if (length <= 0) layer.fail("it needs a length or a decay");
    const Glide pitch(layer, "pitch");
    if (!pitch.isGiven() && layer.getWord(0) != "noise") layer.fail("it needs a pitch");

    Samples samples(toFrames(length));
    const Wave wave = WAVES.at(layer.getWord(0));
    double cycles = 0;
    forEachSample(samples, [&](double, double share) {
        const double rate = pitch.isGiven() ? pitch.getRate(share) : 0;
        return wave(cycles += rate, rate, dice);
    });
    // The resonance at which a filter of this kind passes its band flat, without a peak at the
    // cut-off.
    const double flat = std::numbers::sqrt2 / 2;
    filter(samples, Pass::LOW, Glide(layer, "below"), flat);
    filter(samples, Pass::HIGH, Glide(layer, "above"), flat);
    filter(samples, Pass::BAND, Glide(layer, "around"), layer.getNumber("ring", 1.5));
    flutter(samples, Glide(layer, "flutter"), layer.getNumber("depth", 0.6));
    shape(samples, layer, length);
    // Comes after the envelope, so the loud part of a layer distorts more than its tail.
    saturate(samples, layer.getNumber("drive", 0));
    return samples;
}

// Parallel echoes that lose their treble as they repeat, smeared by all-pass filters.
void addReverberation(Samples& samples, double share, double seconds) {
    // No two of these share a factor, so the echoes seldom coincide and the tail does not settle
    // on one pitch.
    constexpr std::array<std::size_t, 6> ECHO_DELAYS{1557, 1901, 2269, 2687, 3137, 3571};
    constexpr std::array<std::size_t, 3> SMEAR_DELAYS{556, 341, 127};
    constexpr float DULLING = 0.45F;
    constexpr float SMEAR = 0.6F;

    samples.resize(samples.size() + toFrames(seconds));
    Samples wet(samples.size());
    for (const auto delay : ECHO_DELAYS) {
        // The gain that brings an echo down to a thousandth after the given seconds. A loop that
        // lasts a tenth of them keeps 0.001 to the power 0.1, about half, on each pass.
        const auto kept = static_cast<float>(std::pow(0.001, static_cast<double>(delay) / (seconds * SAMPLE_RATE)));
        Samples loop(delay);
        float dulled = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The slot still holds what was written a full delay ago, so it is read before being
            // overwritten below.
            dulled = std::lerp(loop[i % delay], dulled, DULLING);
            wet[i] += dulled / ECHO_DELAYS.size();
            loop[i % delay] = samples[i] + dulled * kept;
        }
    }
    // These run in series, each on the output of the one before. They leave the strength of every
    // frequency as it is and spread only its timing.
    for (const auto delay : SMEAR_DELAYS) {
        Samples loop(delay);
        for (std::size_t i = 0; i < wet.size(); ++i) {
            const float fed = wet[i] + SMEAR * loop[i % delay];
            wet[i] = loop[i % delay] - SMEAR * fed;
            loop[i % delay] = fed;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += static_cast<float>(share) * wet[i];
}

}  // namespace brackmoor::bake
