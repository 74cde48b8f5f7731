#pragma once

#include <string_view>

#include "platform/core/Object.h"

namespace brackmoor {
class ParticleSystem;
}

namespace brackmoor::AssetsParticles {

/// A new, stopped effect, which the caller shows, schedules and starts; none for a name without one.
///
/// Weather: "snow", "smoke", "fire", "sand", "fire_house". Combat: "smoke_fire", "flamethrower", "explosion",
/// "bullets_mix", "heal", "debuff", "ap_highlight", "promote". Cards: "pack_unfold", "epic_card", "rare_card",
/// "card_highlight".
Ref<ParticleSystem> requestParticleSystem(std::string_view name);

}  // namespace brackmoor::AssetsParticles
