#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/Files.h"

namespace brackmoor {

/// Writes 16-bit mono samples as a sound file, which is recognised by its content whatever it is called.
inline void writeWaveFile(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate) {
    const auto number = [](std::size_t value, int bytes) {
        std::string text;
        for (; bytes > 0; --bytes, value >>= 8) text += static_cast<char>(value & 0xFF);
        return text;
    };
    std::string body = "WAVEfmt " + number(16, 4) + number(1, 2) + number(1, 2) + number(rate, 4) +
                       number(2 * rate, 4) + number(2, 2) + number(16, 2) + "data" + number(2 * samples.size(), 4);
    for (const auto sample : samples) body += number(sample, 2);
    writeFile(file, "RIFF" + number(body.size(), 4) + body);
}

}  // namespace brackmoor
