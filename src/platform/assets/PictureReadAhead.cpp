/*
 * Decodes pictures on worker threads and hands each over once. Workers and callers of take settle
 * who handles a picture by compare-and-exchange on its slot's state. A worker moves a slot from
 * Waiting through Decoding to Decoded; a caller moves it to Taken, either from Waiting, which
 * makes the workers pass it over, or from Decoded, which yields the bitmap. Slots and index are
 * filled before the first worker starts and are not resized after that.
 */
#include "platform/assets/PictureReadAhead.h"

#include <algorithm>
#include <utility>

#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

// As many as a load has, which at that time has none of its own at work.
constexpr std::size_t MAX_WORKERS = 4;

bool isPicture(const std::filesystem::path& file) {
    const auto extension = toLowerCase(file.extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

PictureReadAhead::PictureReadAhead(const std::vector<std::filesystem::path>& files) {
    std::vector<std::filesystem::path> pictures;
    std::ranges::copy_if(files, std::back_inserter(pictures), isPicture);
    // Sized for every picture, repeats included, because a slot holds an atomic and cannot be
    // moved to grow the array; mNumSlots counts the slots in use.
    mSlots = std::make_unique<Slot[]>(pictures.size());
    for (const auto& file : pictures) {
        if (!mIndex.emplace(file, mNumSlots).second) continue;
        mSlots[mNumSlots++].file = file;
    }
    while (mWorkers.size() < std::min(MAX_WORKERS, mNumSlots)) mWorkers.emplace_back([this] { decodeAll(); });
}

PictureReadAhead::~PictureReadAhead() {
    // A worker that next draws an index gets one past the last slot and leaves its loop; the join
    // follows as mWorkers is destroyed.
    mNextSlot = mNumSlots;
}

bool PictureReadAhead::coversAll(const std::vector<std::filesystem::path>& files) const {
    return std::ranges::all_of(files, [this](const auto& file) { return !isPicture(file) || covers(file); });
}

bool PictureReadAhead::isRead() const {
    return std::all_of(mSlots.get(), mSlots.get() + mNumSlots, [](const Slot& slot) {
        const State state = slot.state;
        return state == State::Decoded || state == State::Taken;
    });
}

void PictureReadAhead::decodeAll() {
    for (auto index = mNextSlot++; index < mNumSlots; index = mNextSlot++) {
        Slot& slot = mSlots[index];
        if (auto waiting = State::Waiting; !slot.state.compare_exchange_strong(waiting, State::Decoding)) continue;
        try {
            slot.picture = Bitmap::load(slot.file);
        } catch (const std::exception&) {
            // Its load decodes it again and reports the fault with its file.
        }
        // Set after a failed decode too, with the picture left empty, since a caller waiting in
        // take would otherwise never wake.
        slot.state = State::Decoded;
        slot.state.notify_all();
    }
}

std::optional<Bitmap> PictureReadAhead::take(const std::filesystem::path& file) {
    const auto found = mIndex.find(file);
    if (found == mIndex.end()) return std::nullopt;
    Slot& slot = mSlots[found->second];
    if (auto waiting = State::Waiting; slot.state.compare_exchange_strong(waiting, State::Taken)) return std::nullopt;
    slot.state.wait(State::Decoding);
    // Of two callers that waited for the same picture, one makes this exchange and the other finds
    // Taken and gets none.
    if (auto decoded = State::Decoded; !slot.state.compare_exchange_strong(decoded, State::Taken)) return std::nullopt;
    return std::exchange(slot.picture, std::nullopt);
}

}  // namespace brackmoor
