#pragma once

#include "game/controller/SoundManager.h"
#include "platform/audio/SoundChannel.h"

namespace brackmoor {

/// The music outlasts whatever cancels the game's tweens, and so do its fade and its wait for the next track.
inline bool belongsToMusic(const Object& object) {
    return is<SoundManager>(object) || is<SoundChannel>(object);
}

}  // namespace brackmoor
