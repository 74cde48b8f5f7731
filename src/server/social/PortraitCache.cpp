/*
 * Keeps drawn pictures in a list ordered by last use, with a hash index whose keys are views into
 * the list's own entries. A hit in find moves its entry to the front, and keep evicts from the
 * back until the new one fits. One mutex guards list, index and byte count, which change together.
 */
#include "server/social/PortraitCache.h"

#include <fmt/format.h>

namespace brackmoor::server::social {

std::string PortraitCache::keyOf(std::string_view id, int width) {
    return fmt::format("{}/{}", width, id);
}

std::optional<std::vector<std::uint8_t>> PortraitCache::find(std::string_view id, int width) {
    const std::string key = keyOf(id, width);
    const std::scoped_lock lock(mMutex);
    const auto found = mIndex.find(key);
    if (found == mIndex.end()) return std::nullopt;
    // Splicing relinks the node without moving it, so the iterator and the view in the index stay
    // valid.
    mEntries.splice(mEntries.begin(), mEntries, found->second);
    return found->second->picture;
}

void PortraitCache::keep(std::string_view id, int width, std::vector<std::uint8_t> picture) {
    Entry entry{keyOf(id, width), std::move(picture)};
    if (entry.sizeBytes() > mCapacityBytes) return;

    const std::scoped_lock lock(mMutex);
    if (mIndex.contains(entry.key)) return;  // two askers drew it at once
    // Stops at an empty list at the latest, since an entry larger than the whole capacity was
    // turned away above.
    while (mSizeBytes + entry.sizeBytes() > mCapacityBytes) {
        mSizeBytes -= mEntries.back().sizeBytes();
        // The index entry goes first: its key is a view into the entry that pop_back destroys.
        mIndex.erase(mEntries.back().key);
        mEntries.pop_back();
    }
    mSizeBytes += entry.sizeBytes();
    mEntries.push_front(std::move(entry));
    // The view is taken after the move, from the key in its lasting place.
    mIndex.emplace(mEntries.front().key, mEntries.begin());
}

std::size_t PortraitCache::getSizeBytes() const {
    const std::scoped_lock lock(mMutex);
    return mSizeBytes;
}

}  // namespace brackmoor::server::social
