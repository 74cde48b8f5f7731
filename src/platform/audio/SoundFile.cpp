/*
 * Decodes a sound file to floats through libsndfile, which counts in frames of one sample per
 * channel.
 */
#include "platform/audio/SoundFile.h"

#include <fmt/format.h>

#include "platform/core/Error.h"

namespace brackmoor {

// Opening fills mInfo, which must stay declared before mFile: members are initialised in that
// order, and its zeroing would otherwise wipe what was read.
SoundFile::SoundFile(const std::filesystem::path& file) : mFile(sf_open(file.c_str(), SFM_READ, &mInfo), sf_close) {
    if (!mFile) fail(fmt::format("Cannot play {}: {}", file.string(), sf_strerror(nullptr)));
}

void SoundFile::seek(double milliseconds) {
    sf_seek(mFile.get(), static_cast<sf_count_t>(milliseconds / 1000 * getRate()), SEEK_SET);
}

std::span<float> SoundFile::read(std::span<float> buffer) {
    const auto frames = sf_readf_float(mFile.get(), buffer.data(), std::ssize(buffer) / getChannels());
    return buffer.first(static_cast<std::size_t>(frames * getChannels()));
}

}  // namespace brackmoor
