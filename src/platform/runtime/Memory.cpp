#include "platform/runtime/Memory.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brackmoor {

#ifdef __GLIBC__
namespace {

constexpr int LARGE_BLOCK_BYTES = 128 * 1024;  // the allocator's own starting bar

}  // namespace
#endif

void trimMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void returnLargeBlocksAtOnce() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
#endif
}

}  // namespace brackmoor
