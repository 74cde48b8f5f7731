#pragma once

#include <string_view>

#include "bake/sound/Audio.h"
#include "bake/sound/Script.h"

namespace brackmoor::bake {

bool isWave(std::string_view name);

/// Synthesises one layer of a sound effect: a wave, filtered and shaped by the line's options (docs/sound.md).
Samples synthesise(const Line& layer, Dice& dice);

/// Mixes in a share of reverberation that dies away in that many seconds.
void addReverberation(Samples& samples, double share, double seconds);

}  // namespace brackmoor::bake
