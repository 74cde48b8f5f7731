/*
 * Fills a small cache to just under its limit, then checks what is dropped and what stays as more
 * pictures come in.
 */
#include <gtest/gtest.h>

#include "server/social/PortraitCache.h"

namespace brackmoor::server::social {
namespace {

// The shade tells pictures of one size apart.
std::vector<std::uint8_t> pictureOf(std::size_t bytes, std::uint8_t shade) {
    return std::vector<std::uint8_t>(bytes, shade);
}

TEST(PortraitCache, KeepsByIdAndWidthWithinItsBytesDroppingTheLeastRecentlyAskedFor) {
    constexpr std::size_t PICTURE_BYTES = 100;
    constexpr std::size_t KEY_BYTES = 4;  // "64/a"
    // Room for 312 bytes; the three pictures below take 104 + 104 + 103 = 311 with their keys.
    PortraitCache cache(3 * (PICTURE_BYTES + KEY_BYTES));
    cache.keep("a", 64, pictureOf(PICTURE_BYTES, 1));
    cache.keep("b", 64, pictureOf(PICTURE_BYTES, 2));
    cache.keep("a", 32, pictureOf(PICTURE_BYTES - 1, 3));
    EXPECT_EQ(cache.find("a", 64), pictureOf(PICTURE_BYTES, 1));  // now the most recent

    // Another 104 bytes make 415, so "b", asked for least recently, goes, leaving 311.
    cache.keep("c", 64, pictureOf(PICTURE_BYTES, 4));
    EXPECT_FALSE(cache.find("b", 64));
    EXPECT_EQ(cache.find("a", 32), pictureOf(PICTURE_BYTES - 1, 3));
    EXPECT_EQ(cache.find("c", 64), pictureOf(PICTURE_BYTES, 4));
    EXPECT_EQ(cache.getSizeBytes(), 3 * (PICTURE_BYTES + KEY_BYTES) - 1);

    for (char id = 'd'; id <= 'z'; ++id) cache.keep(std::string(1, id), 64, pictureOf(PICTURE_BYTES, 5));
    EXPECT_LE(cache.getSizeBytes(), 3 * (PICTURE_BYTES + KEY_BYTES));
    EXPECT_TRUE(cache.find("z", 64) && !cache.find("a", 64));

    // Larger than the whole cache, so it is not kept, and must not push out the others.
    cache.keep("huge", 64, pictureOf(4 * PICTURE_BYTES, 6));
    EXPECT_FALSE(cache.find("huge", 64));
    EXPECT_TRUE(cache.find("z", 64));
}

}  // namespace
}  // namespace brackmoor::server::social
