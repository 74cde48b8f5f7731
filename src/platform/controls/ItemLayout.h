#pragma once

#include <span>
#include <vector>

#include "platform/display/Geometry.h"

namespace brackmoor {

struct Insets {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
};

/// How a scroll container places its items. Gaps may be negative, to make items overlap.
///
///     list->setLayout({.kind = ItemLayout::Kind::Vertical, .verticalGap = 5, .hAlign = HAlign::Center});
struct ItemLayout {
    enum class Kind {
        Free,          ///< items stay where they are put
        Vertical,      ///< one column
        Horizontal,    ///< one row
        TiledRows,     ///< equal tiles, left to right, in as many rows as it takes
        TiledColumns,  ///< equal tiles, top to bottom, in as many columns as it takes
    };

    /// Tiles can fill one view after another in place of one long strip.
    enum class Paging { None, Vertical, Horizontal };

    struct Result {
        std::vector<Point> corners;  ///< the top left corner of each item
        Point contentSize;           ///< padding included
    };

    Kind kind = Kind::Free;
    double horizontalGap = 0;
    double verticalGap = 0;

    /// Where the items lie in a view that is larger than they are. Each is centred in its tile.
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;

    Insets padding = {};
    Paging paging = Paging::None;

    /// Places items with the given bounds. A side of `view` that is infinite takes the size of the content.
    Result arrange(std::span<const Rectangle> items, Point view) const;
};

}  // namespace brackmoor
