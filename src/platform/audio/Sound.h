#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/Object.h"

namespace brackmoor {

class SoundChannel;

/// A sound effect or a piece of music. It is streamed from its file while it plays, never decoded whole.
class Sound : public Object {
public:
    explicit Sound(std::filesystem::path file) : mFile(std::move(file)) {}

    /// In milliseconds. An unreadable file is traced and has length 0.
    double getLength() const;

    /// Starts a new channel, beside any that already play this sound; none when all channels are busy or
    /// the file is unreadable.
    /// The sound is heard `loops` times, but at least once, each time from `startMs`.
    Ref<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);

    const std::filesystem::path& getFile() const { return mFile; }

private:
    std::filesystem::path mFile;
    mutable std::optional<double> mLengthMs;
};

}  // namespace brackmoor
