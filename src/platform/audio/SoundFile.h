#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include <sndfile.h>

namespace brackmoor {

/// An open sound file, decoded a piece at a time.
class SoundFile {
public:
    /// Throws when the file holds no sound.
    explicit SoundFile(const std::filesystem::path& file);

    int getRate() const { return mInfo.samplerate; }
    int getChannels() const { return mInfo.channels; }
    double getLengthMs() const { return 1000.0 * static_cast<double>(mInfo.frames) / mInfo.samplerate; }

    void seek(double milliseconds);

    /// Decodes interleaved samples into `buffer` and answers those filled: none at the end.
    std::span<float> read(std::span<float> buffer);

private:
    SF_INFO mInfo{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> mFile;
};

}  // namespace brackmoor
