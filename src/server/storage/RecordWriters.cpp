/*
 * Shares the writing of a batch between the calling thread and helper threads. `writeOut`
 * publishes a batch that lives on its own stack, helpers draw indices from `next`, and the caller
 * walks the slots in order, a slot's state deciding who writes it. `mMutex` guards `mBatch` and
 * `mHelping`; there is room for one batch, so calls to `writeOut` must not overlap.
 */
#include "server/storage/RecordWriters.h"

#include <chrono>

namespace brackmoor::server {
namespace {

/// Several times as long as a helper takes to write out a round's record.
constexpr std::chrono::microseconds LONGEST_WAIT{50};

}  // namespace

RecordWriters::RecordWriters(unsigned helpers) {
    for (unsigned i = 0; i < helpers; ++i) {
        mThreads.emplace_back([this](const std::stop_token& stop) { help(stop); });
    }
}

RecordWriters::~RecordWriters() {
    // All are asked to stop before the first is joined, so they wind down side by side.
    for (std::jthread& thread : mThreads) thread.request_stop();
    mWake.notify_all();
}

bool RecordWriters::writeIfFree(Batch& batch, std::size_t index) {
    Slot& slot = batch.slots[index];
    State expected = State::Free;
    if (!slot.state.compare_exchange_strong(expected, State::Taken, std::memory_order_acquire)) return false;
    try {
        slot.text = writeJson(*batch.records[index]);
    } catch (...) {
        // Kept for the caller to rethrow: an exception that left a helper's thread would end the
        // process.
        slot.error = std::current_exception();
    }
    // Releases `text` and `error` to whoever then reads `Done` with acquire.
    slot.state.store(State::Done, std::memory_order_release);
    return true;
}

bool RecordWriters::isDoneSoon(const Slot& slot) {
    const auto end = std::chrono::steady_clock::now() + LONGEST_WAIT;
    while (slot.state.load(std::memory_order_acquire) != State::Done) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

void RecordWriters::writeOut(const std::vector<const Json*>& records,
                             const std::function<void(std::size_t, std::string&)>& use) {
    Batch batch{records, std::vector<Slot>(records.size())};
    // A lone record is written out here at once: a helper would take longer to wake.
    const bool shared = records.size() > 1 && !mThreads.empty();
    if (shared) {
        {
            const std::scoped_lock lock(mMutex);
            mBatch = &batch;
        }
        mWake.notify_all();
    }
    const auto withdraw = [&] {
        if (!shared) return;
        std::unique_lock lock(mMutex);
        // Without a batch no further helper can join; those already counted are waited for, since
        // the batch dies with `writeOut`.
        mBatch = nullptr;
        mLeft.wait(lock, [&] { return mHelping == 0; });
    };
    try {
        for (std::size_t index = 0; index < records.size(); ++index) {
            Slot& slot = batch.slots[index];
            if (writeIfFree(batch, index) || isDoneSoon(slot)) {
                // Records before this one have already been passed to `use`.
                if (slot.error) std::rethrow_exception(slot.error);
                use(index, slot.text);
            } else {
                // Its helper lost its core, on a machine that has too few for everyone: written out here again rather
                // than waited for.
                std::string text = writeJson(*records[index]);
                // Uses a string of its own, as the helper may still be writing `slot.text`.
                use(index, text);
            }
        }
    } catch (...) {
        withdraw();
        throw;
    }
    withdraw();
}

void RecordWriters::help(const std::stop_token& stop) {
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mMutex);
            // Testing `next` lets a helper sleep once the indices have run out, though the batch
            // is still published.
            if (!mWake.wait(lock, stop, [&] { return mBatch != nullptr && mBatch->next < mBatch->slots.size(); }))
                return;
            batch = mBatch;
            // Counted under the same lock that read `mBatch`, so `writeOut` cannot withdraw the
            // batch in between.
            ++mHelping;
        }
        for (std::size_t index = batch->next++; index < batch->slots.size(); index = batch->next++) {
            writeIfFree(*batch, index);
        }
        {
            const std::scoped_lock lock(mMutex);
            --mHelping;
        }
        mLeft.notify_all();
    }
}

}  // namespace brackmoor::server
