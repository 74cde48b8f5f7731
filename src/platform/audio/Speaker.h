#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace brackmoor {

class Voice;

/// The audio device. Sounds are heard while one exists; without one, or without a device, they play in silence.
class Speaker {
public:
    Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    static bool isOn() { return smCurrent != nullptr; }

    /// Mixes the voice in until it ends. The speaker must be on.
    static void play(std::shared_ptr<Voice> voice);

private:
    static void mix(void* speaker, std::uint8_t* bytes, int size);

    static inline Speaker* smCurrent = nullptr;

    std::uint32_t mDevice = 0;
    std::vector<std::shared_ptr<Voice>> mVoices;  // under the device's lock
};

}  // namespace brackmoor
