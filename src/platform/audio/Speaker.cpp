/*
 * Opens the default SDL audio device and mixes the playing voices in its callback, which runs on
 * SDL's audio thread. play changes the list of voices under the device's lock, which SDL also
 * holds during the callback, so the list stays the same throughout a mix.
 */
#include "platform/audio/Speaker.h"

#include <algorithm>
#include <functional>
#include <span>

#include <SDL.h>

#include "platform/audio/Voice.h"

namespace brackmoor {

Speaker::Speaker() {
    constexpr Uint16 BUFFER_FRAMES = 1024;  // 23 ms
    const SDL_AudioSpec format{.freq = Voice::RATE,
                               .format = AUDIO_F32SYS,
                               .channels = Voice::CHANNELS,
                               .samples = BUFFER_FRAMES,
                               .callback = &Speaker::mix,
                               .userdata = this};
    // No change of format is allowed, so SDL converts for the device where needed and mix can
    // count on floats in the voices' layout.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) mDevice = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (mDevice == 0) return;
    smCurrent = this;
    SDL_PauseAudioDevice(mDevice, 0);
}

Speaker::~Speaker() {
    smCurrent = nullptr;
    if (mDevice != 0) SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::play(std::shared_ptr<Voice> voice) {
    SDL_LockAudioDevice(smCurrent->mDevice);
    // Ended voices stay listed, adding nothing, until the next play removes them.
    std::erase_if(smCurrent->mVoices, std::mem_fn(&Voice::hasEnded));
    smCurrent->mVoices.push_back(std::move(voice));
    SDL_UnlockAudioDevice(smCurrent->mDevice);
}

void Speaker::mix(void* speaker, std::uint8_t* bytes, int size) {
    const std::span samples(reinterpret_cast<float*>(bytes), static_cast<std::size_t>(size) / sizeof(float));
    std::ranges::fill(samples, 0.0F);
    for (const auto& voice : static_cast<Speaker*>(speaker)->mVoices) voice->addTo(samples);
    // Voices are summed at full level, so two samples of 0.75 make 1.5 and are cut to 1.
    for (float& sample : samples) sample = std::clamp(sample, -1.0F, 1.0F);
}

}  // namespace brackmoor
