#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace brackmoor {

/// Memory for one large allocation that GL is about to make, its pages touched ahead on a thread of its own. Software
/// GL takes a large texture's memory from the system and fills it with zeros: a page fault every 4 KB, 6 to 10 ms on
/// the frame thread for a sheet of 1448 by 1158 and its smaller copies. Handed a block whose pages are there already,
/// the same call takes about a millisecond. The block belongs to the heap of the thread that makes it, which is the one
/// that hands it over. Only where the allocator is glibc's; elsewhere GL's call goes on as it would.
class TouchedBlock {
public:
    /// Sets aside `bytes` in this thread's heap, and begins touching them on a thread of its own.
    explicit TouchedBlock(std::size_t bytes);
    ~TouchedBlock();
    TouchedBlock(const TouchedBlock&) = delete;
    TouchedBlock& operator=(const TouchedBlock&) = delete;

    /// Runs `allocate`, which makes an allocation of at most the block's size, so that it takes the block: waits for
    /// the touching if it must, gives the block back to the heap, and keeps large blocks in the heap for the call.
    /// Once only.
    void handTo(const std::function<void()>& allocate);

    /// Where the block begins, until it is handed over.
    const void* getData() const { return mData; }

private:
    void* mData = nullptr;
    std::jthread mToucher;
};

}  // namespace brackmoor
