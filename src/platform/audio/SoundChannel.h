#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"

namespace brackmoor {

class Sound;
class Voice;

/// One playback of a sound. It plays on whether or not anybody holds it, and dispatches `Event::COMPLETE` when it ends
/// by itself, never after `stop`. Its time is the game's, so it behaves the same with no audio device.
class SoundChannel : public EventDispatcher {
public:
    static constexpr int MAX_CHANNELS = 32;

    /// Use `Sound::play`.
    SoundChannel(const Sound& sound, double startMs, int loops, double volume);

    void stop();
    bool isPlaying() const { return mRunsLeft > 0; }

    /// In milliseconds from the sound's beginning. It stays where it was when the channel stopped.
    double getPosition() const { return mPositionMs; }

    /// From 0 to 1.
    double getVolume() const { return mVolume; }
    void setVolume(double volume);

    static int getNumPlaying();

    /// The runtime calls these: once a frame, and at the end.
    static void advanceAll(double seconds);
    static void stopAll();

protected:
    void init() override;

private:
    void advance(double seconds);

    double mLengthMs;
    double mStartMs;
    double mPositionMs;
    int mRunsLeft;
    double mVolume;
    std::shared_ptr<Voice> mVoice;  // none without an audio device
};

}  // namespace brackmoor
