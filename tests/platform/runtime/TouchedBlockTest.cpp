#include <cstdlib>

#include <gtest/gtest.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/runtime/Memory.h"
#include "platform/runtime/TouchedBlock.h"

namespace brackmoor {
namespace {

// GL's allocation of about the block's size, made while the block is handed over, takes the block itself, whose pages
// are touched already; after it, large blocks come from the system and go back to it again.
TEST(TouchedBlock, AnAllocationOfItsSizeTakesItsPagesAndLargeBlocksGoBackAfterIt) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc's own allocator keeps blocks in its heap";
#else
    constexpr std::size_t BYTES = 9 << 20;  // a large sheet with its smaller copies
    constexpr std::size_t PADDING = 64 << 10;
    returnLargeBlocksAtOnce();
    TouchedBlock block(BYTES);
    const void* const data = block.getData();
    ASSERT_NE(data, nullptr);
    void* taken = nullptr;
    block.handTo([&] { taken = std::malloc(BYTES - PADDING); });
    EXPECT_EQ(taken, data);
    EXPECT_EQ(block.getData(), nullptr);

    const auto mapped = mallinfo2().hblkhd;
    void* const later = std::malloc(BYTES);
    EXPECT_GE(mallinfo2().hblkhd, mapped + BYTES);
    std::free(later);
    std::free(taken);
#endif
}

}  // namespace
}  // namespace brackmoor
