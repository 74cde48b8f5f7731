#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/SoundFile.h"

struct _SDL_AudioStream;

namespace brackmoor {

/// The audible side of a sound channel. The frame thread makes it and sets its level; the audio thread mixes it.
class Voice {
public:
    /// The format of the mix: interleaved stereo.
    static constexpr int RATE = 44'100;
    static constexpr int CHANNELS = 2;

    Voice(const std::filesystem::path& file, double startMs, int runs, double volume);

    void setVolume(double volume) { mVolume = static_cast<float>(volume); }
    void stop() { mEnded = true; }
    bool hasEnded() const { return mEnded; }

    /// Adds the next samples to `mix`.
    void addTo(std::span<float> mix);

private:
    void decodeMore();

    SoundFile mFile;
    std::unique_ptr<_SDL_AudioStream, void (*)(_SDL_AudioStream*)> mConverter;
    std::vector<float> mSamples;
    double mStartMs;
    int mRunsLeft;
    std::atomic<float> mVolume;
    std::atomic<bool> mEnded = false;
};

}  // namespace brackmoor
