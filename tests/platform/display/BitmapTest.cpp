#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"

namespace brackmoor {
namespace {

// Smaller copies as software GL made them of the same pictures: a side that halves evenly averages each pair, halves
// rounded up; an odd one reads each pixel's centre between the two nearest, a third of the way or two.
TEST(Bitmap, HalvesAsSoftwareGlDoesWhetherASideIsEvenOrOdd) {
    constexpr Pixel LIT = {255, 100, 1, 255};
    struct Case {
        int width;
        int lit;
        std::vector<Pixel> expected;
    };
    const std::vector<Case> cases = {
        {10, 0, {{128, 50, 1, 128}, {}, {}, {}, {}}},
        {10, 7, {{}, {}, {}, {128, 50, 1, 128}, {}}},
        {7, 0, {{85, 33, 0, 85}, {}, {}}},
        {7, 1, {{170, 67, 1, 170}, {}, {}}},
        {7, 2, {{}, {}, {}}},
        {7, 3, {{}, LIT, {}}},
        {7, 5, {{}, {}, {170, 67, 1, 170}}},
        {7, 6, {{}, {}, {85, 33, 0, 85}}},
    };
    for (const auto& [width, lit, expected] : cases) {
        Bitmap row(width, 1);
        row.at(lit, 0) = LIT;
        const Bitmap smaller = row.halved();
        ASSERT_EQ(smaller.getWidth(), static_cast<int>(expected.size()));
        ASSERT_EQ(smaller.getHeight(), 1);
        for (int x = 0; x < smaller.getWidth(); ++x)
            EXPECT_TRUE(smaller.at(x, 0) == expected.at(static_cast<std::size_t>(x)))
                << width << " wide, lit at " << lit << ", pixel " << x;
    }

    // Both ways odd: five by three reads its middle row, a quarter and three quarters of the way along.
    Bitmap picture(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int index = y * 5 + x;
            picture.at(x, y) = {static_cast<std::uint8_t>(index * 17), static_cast<std::uint8_t>(255 - index * 17),
                                static_cast<std::uint8_t>(index * index), 255};
        }
    }
    const Bitmap smaller = picture.halved();
    ASSERT_EQ(smaller.getWidth(), 2);
    ASSERT_EQ(smaller.getHeight(), 1);
    EXPECT_TRUE(smaller.at(0, 0) == (Pixel{98, 157, 33, 255}));
    EXPECT_TRUE(smaller.at(1, 0) == (Pixel{140, 115, 68, 255}));
}

}  // namespace
}  // namespace brackmoor
