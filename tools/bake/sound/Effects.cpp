/*
 * Turns parsed script lines into named recipes and renders each sound effect from them as mastered
 * mono samples. All lines must be read before rendering, because patches are looked up by name
 * only when a layer plays; a patch may therefore stand below the sound that uses it. Mixing and
 * layer rendering call each other, so a patch can itself be built from patches. One Dice is passed
 * by reference through a whole render, so the order of the draws is part of the result.
 */
#include "bake/sound/Effects.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "bake/sound/Score.h"
#include "bake/sound/Waves.h"

namespace brackmoor::bake {
namespace {

constexpr int DEEPEST_NESTING = 8;
constexpr double LOUDNESS_STRETCH = 0.1;  // seconds: about as long as the ear adds sound up

// The channels are added without halving, since mixIn scales the layer by its own peak anyway.
Samples toMono(const Audio& stereo) {
    Samples mono(stereo.samples.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = stereo.samples[2 * i] + stereo.samples[2 * i + 1];
    return mono;
}

/// Plays the layer into the mix from `start`, with its peak at `gain`; `speed` changes pitch and length as on tape.
void mixIn(Samples& mix, const Samples& layer, std::size_t start, double gain, double speed) {
    // The peak is a divisor below, so a silent layer has to leave here.
    const float peak = findPeak(layer);
    if (peak == 0) return;

    // Stops early enough that before + 1 stays inside the layer: 5 samples at speed 2 give 2
    // samples, read from positions 0 and 2.
    const auto length = static_cast<std::size_t>(static_cast<double>(layer.size() - 1) / speed);
    mix.resize(std::max(mix.size(), start + length));
    for (std::size_t i = 0; i < length; ++i) {
        const double position = static_cast<double>(i) * speed;
        const auto before = static_cast<std::size_t>(position);
        const double sample = std::lerp(layer[before], layer[before + 1], position - std::floor(position));
        mix[start + i] += static_cast<float>(sample * gain / peak);
    }
}

}  // namespace

void Effects::read(const std::vector<Line>& lines) {
    std::string folder;
    for (const Line& line : lines) {
        const auto& keyword = line.getWord(0);
        const auto& name = line.getWord(1);
        if (keyword == "folder") {
            folder = name;
            continue;
        }
        if (keyword != "sound" && keyword != "patch") line.fail("expected folder, sound or patch");
        line.allowOptions({"level", "room", "tail"});
        // Sounds and patches share one set of names, so a sound can serve as a layer too. On a
        // duplicate, emplace keeps the first line, whose place goes into the message.
        if (const auto [known, isNew] = mRecipes.emplace(name, line); !isNew) {
            line.fail(fmt::format("the name \"{}\" is already used in {}", name, known->second.place));
        }
        if (keyword == "patch") continue;
        if (folder.empty()) line.fail("a sound needs a folder line above it");
        mEffects.push_back({name, folder, line});
    }
}

Audio Effects::render(const Effect& effect) const {
    Dice dice;
    Audio audio{mixLayers(effect.recipe, dice, 0)};
    // The level is read here alone, from the outermost recipe; a nested patch is scaled by its
    // peak and its layer's gain.
    audio.master(effect.recipe.getNumber("level", -12), LOUDNESS_STRETCH);
    return audio;
}

Samples Effects::mixLayers(const Line& recipe, Dice& dice, int depth) const {
    // A patch that names itself, directly or through others, would otherwise recurse without end.
    if (depth > DEEPEST_NESTING) recipe.fail("it plays itself");
    Samples mix;
    for (const Line& layer : recipe.body) {
        layer.allowOptions({"at", "gain", "speed", "times", "every", "vary", "tempo", "length", "attack", "decay",
                            "release", "pitch", "below", "above", "around", "ring", "flutter", "depth", "drive"});
        const double vary = layer.getNumber("vary", 0);
        // With vary=0.1 and a share of 0.3 the factor lies between 0.97 and 1.03.
        const auto varied = [&](double share) { return 1 + dice.between(-vary, vary) * share; };
        const double every = layer.getNumber("every", 0);
        double start = layer.getNumber("at", 0);
        // The varied gaps add up, so repeats drift instead of keeping to a grid. The layer is
        // rendered anew each time, with fresh draws.
        for (int time = 0; time < layer.getNumber("times", 1); ++time, start += every * varied(1)) {
            const double gain = layer.getNumber("gain", 1) * varied(0.7);
            const double speed = layer.getNumber("speed", 1) * varied(0.3);
            if (speed <= 0) layer.fail("its speed must be above 0");
            mixIn(mix, renderLayer(layer, dice, depth), toFrames(start), gain, speed);
        }
    }
    if (const double room = recipe.getNumber("room", 0); room > 0) {
        addReverberation(mix, room, recipe.getNumber("tail", 1));
    }
    return mix;
}

Samples Effects::renderLayer(const Line& layer, Dice& dice, int depth) const {
    const auto& source = layer.getWord(0);
    // A wave's name wins over a patch's, and a patch's over an instrument's.
    if (isWave(source)) return synthesise(layer, dice);
    if (mRecipes.contains(source)) return mixLayers(mRecipes.at(source), dice, depth + 1);
    if (!findInstrument(source)) layer.fail(fmt::format("\"{}\" is no wave, patch or instrument", source));
    return toMono(perform(readSolo(layer)));
}

}  // namespace brackmoor::bake
