#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brackmoor::server::social {

/// The pictures drawn lately, by id and width, within a number of bytes: when a new one does not fit, those asked for
/// least recently make room. Safe on any thread.
class PortraitCache {
public:
    explicit PortraitCache(std::size_t capacityBytes) : mCapacityBytes(capacityBytes) {}

    std::optional<std::vector<std::uint8_t>> find(std::string_view id, int width);
    void keep(std::string_view id, int width, std::vector<std::uint8_t> picture);

    /// What the kept pictures and their keys take.
    std::size_t getSizeBytes() const;

private:
    struct Entry {
        std::string key;
        std::vector<std::uint8_t> picture;

        std::size_t sizeBytes() const { return key.size() + picture.size(); }
    };

    static std::string keyOf(std::string_view id, int width);

    const std::size_t mCapacityBytes;
    mutable std::mutex mMutex;
    std::list<Entry> mEntries;                                                // the most recently asked for first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> mIndex;  // views of the entries' keys
    std::size_t mSizeBytes = 0;
};

}  // namespace brackmoor::server::social
