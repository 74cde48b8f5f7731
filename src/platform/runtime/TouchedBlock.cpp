#include "platform/runtime/TouchedBlock.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/runtime/Memory.h"

namespace brackmoor {
namespace {

#ifdef __GLIBC__
// The allocator's own ceiling for the size from which blocks come straight from the system.
constexpr int HEAP_BLOCK_BYTES_MAX = 32 * 1024 * 1024;

/// While on, a large block is taken from the heap and a freed one stays there, touched; otherwise as
/// `returnLargeBlocksAtOnce` has it.
void keepLargeBlocksInHeap(bool keep) {
    mallopt(M_MMAP_THRESHOLD, keep ? HEAP_BLOCK_BYTES_MAX : LARGE_BLOCK_BYTES);
    mallopt(M_TRIM_THRESHOLD, keep ? HEAP_BLOCK_BYTES_MAX : LARGE_BLOCK_BYTES);
}
#endif

}  // namespace

TouchedBlock::TouchedBlock(std::size_t bytes) {
#ifdef __GLIBC__
    keepLargeBlocksInHeap(true);
    mData = std::malloc(bytes);
    keepLargeBlocksInHeap(false);
    if (mData) mToucher = std::jthread([data = mData, bytes] { std::memset(data, 0, bytes); });
#else
    static_cast<void>(bytes);
#endif
}

TouchedBlock::~TouchedBlock() {
    if (mToucher.joinable()) mToucher.join();
    std::free(mData);
}

void TouchedBlock::handTo(const std::function<void()>& allocate) {
    if (!mData) return allocate();
#ifdef __GLIBC__
    if (mToucher.joinable()) mToucher.join();
    keepLargeBlocksInHeap(true);
    std::free(std::exchange(mData, nullptr));
    allocate();
    keepLargeBlocksInHeap(false);
#endif
}

}  // namespace brackmoor
