#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/display/Bitmap.h"

namespace brackmoor {

/// Pictures that a load still to come will want, decoded ahead by worker threads while the frame thread does other
/// work, such as the title's building while the player has yet to press Play. A load's own workers take each picture
/// from it as they come to its file: one decoded already at once, one being decoded once it is; one that no worker
/// has begun they decode themselves, as they would without it. Destroying it stops the workers after the picture each
/// is decoding.
class PictureReadAhead {
public:
    /// Only the pictures among `files` are decoded.
    explicit PictureReadAhead(const std::vector<std::filesystem::path>& files);
    ~PictureReadAhead();

    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;

    bool covers(const std::filesystem::path& file) const { return mIndex.contains(file); }
    /// Whether it decodes every picture among `files`.
    bool coversAll(const std::vector<std::filesystem::path>& files) const;
    /// Whether every picture has been decoded or taken.
    bool isRead() const;

    /// The picture decoded from `file`, once; none for a file that it does not cover, that failed (its reader then
    /// meets the same fault), or that no worker has begun, which the caller then decodes itself. Any thread may ask.
    std::optional<Bitmap> take(const std::filesystem::path& file);

private:
    enum class State : std::uint8_t { Waiting, Decoding, Decoded, Taken };

    struct Slot {
        std::filesystem::path file;
        std::atomic<State> state = State::Waiting;
        std::optional<Bitmap> picture;
    };

    void decodeAll();

    std::unique_ptr<Slot[]> mSlots;
    std::size_t mNumSlots = 0;
    std::map<std::filesystem::path, std::size_t> mIndex;
    std::atomic<std::size_t> mNextSlot = 0;
    std::vector<std::jthread> mWorkers;  // last, so that they are joined before the rest goes
};

}  // namespace brackmoor
