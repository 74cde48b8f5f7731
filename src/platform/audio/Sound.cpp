/*
 * Opens a sound's file to measure it when its length is first asked for, and starts a channel only
 * if that length is not 0 and fewer than the maximum are playing.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundFile.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"

namespace brackmoor {
namespace {

double measure(const std::filesystem::path& file) {
    try {
        return SoundFile(file).getLengthMs();
    } catch (const Error& error) {
        trace(error.what());
        return 0;
    }
}

}  // namespace

double Sound::getLength() const {
    // A failure is kept as 0 like any other length, so an unreadable file is opened and traced
    // once for each Sound.
    if (!mLengthMs) mLengthMs = measure(mFile);
    return *mLengthMs;
}

Ref<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    if (getLength() == 0 || SoundChannel::getNumPlaying() >= SoundChannel::MAX_CHANNELS) return nullptr;
    return make<SoundChannel>(*this, startMs, loops, volume);
}

}  // namespace brackmoor
