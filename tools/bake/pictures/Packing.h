#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace brackmoor::bake {

struct Size {
    int width = 0;
    int height = 0;
};

struct Placement {
    std::size_t index;  // into the sizes given
    int x;
    int y;
};

struct Page {
    Size size;
    std::vector<Placement> placements;
};

/// Free pixels on every side of a packed rectangle.
inline constexpr int PACKING_MARGIN = 1;

/// Lays rectangles out on shelves, on as few and as small pages as it can. Each, with its margin, must fit a page.
std::vector<Page> pack(std::span<const Size> sizes, int longestSide);

}  // namespace brackmoor::bake
