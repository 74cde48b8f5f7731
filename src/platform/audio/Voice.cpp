/*
 * Turns a file into samples of the mix's rate and channels by way of an SDL stream. addTo decodes
 * until the stream can fill the request or no run is left, then adds the result at the current
 * volume. Successive runs go through the same stream, which is flushed after the last one.
 */
#include "platform/audio/Voice.h"

#include <array>

#include <SDL_audio.h>

#include "platform/core/Error.h"

namespace brackmoor {

Voice::Voice(const std::filesystem::path& file, double startMs, int runs, double volume)
    : mFile(file),
      mConverter(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(mFile.getChannels()), mFile.getRate(),
                                    AUDIO_F32SYS, CHANNELS, RATE),
                 SDL_FreeAudioStream),
      mStartMs(startMs),
      mRunsLeft(runs),
      mVolume(static_cast<float>(volume)) {
    if (!mConverter) fail("Cannot play " + file.string() + ": " + SDL_GetError());
    if (startMs > 0) mFile.seek(startMs);
}

void Voice::addTo(std::span<float> mix) {
    if (mEnded) return;
    const int bytesWanted = static_cast<int>(mix.size_bytes());
    while (mRunsLeft > 0 && SDL_AudioStreamAvailable(mConverter.get()) < bytesWanted) decodeMore();

    mSamples.assign(mix.size(), 0);
    // Coming up short means that the last run is used up; the rest of mSamples is still zero, so
    // the final block ends in silence.
    if (SDL_AudioStreamGet(mConverter.get(), mSamples.data(), bytesWanted) < bytesWanted) mEnded = true;

    const float volume = mVolume;
    for (std::size_t index = 0; index < mix.size(); ++index) mix[index] += mSamples[index] * volume;
}

void Voice::decodeMore() {
    std::array<float, 4096> buffer;
    // An empty read ends a run. The flush after the last one releases samples that the converter
    // was holding back for more input.
    if (const auto samples = mFile.read(buffer); !samples.empty())
        SDL_AudioStreamPut(mConverter.get(), samples.data(), static_cast<int>(samples.size_bytes()));
    else if (--mRunsLeft > 0)
        mFile.seek(mStartMs);
    else
        SDL_AudioStreamFlush(mConverter.get());
}

}  // namespace brackmoor
