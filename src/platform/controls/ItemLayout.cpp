/*
 * Works out where the items of a scroll container go and how large the content becomes, without
 * moving anything itself. arrange() describes both directions as an Axis and passes them on in the
 * order that the kind asks for. lineUp() makes a single row or column, tile() a grid that may be
 * split into pages, and leaveInPlace() just measures. The helpers that look for the largest item
 * rely on arrange() having turned an empty list away.
 */
#include "platform/controls/ItemLayout.h"

#include <algorithm>
#include <cmath>

namespace brackmoor {
namespace {

// Lets tiles that fill the view exactly fit into it in spite of rounding.
constexpr double FIT_TOLERANCE = 1e-6;

/// One direction of a layout. Rows and columns are the same rules with the two directions exchanged.
struct Axis {
    // Pointers to members choose x and width or y and height, so that one piece of code serves
    // both directions.
    double Point::*coordinate;
    double Rectangle::*length;
    // Infinite where the view takes the size of the content.
    double view;
    double before;
    double after;
    double gap;
    double alignment;
    bool paged;

    bool isBounded() const { return std::isfinite(view); }
    double getRoom() const { return view - before - after; }

    /// Where a run of that length begins.
    double getStart(double run) const {
        // The alignment is the share of the spare room that goes before the run. A view of 100
        // with paddings of 10 and a run of 40 leaves 40 spare, so 0.5 starts it at 30. A run too
        // long for the room starts right after the padding.
        return before + (isBounded() ? std::max(0.0, getRoom() - run) * alignment : 0);
    }

    double getLongest(std::span<const Rectangle> items) const { return std::ranges::max(items, {}, length).*length; }

    double getRun(std::size_t tiles, double tile) const { return static_cast<double>(tiles) * (tile + gap) - gap; }

    /// How many tiles fit into the view: at least one, and no more than `wanted`.
    std::size_t countTiles(double tile, std::size_t wanted) const {
        // A negative gap as large as the tile would make the divisor below zero or less.
        if (!isBounded() || tile + gap <= 0) return wanted;
        // The last tile needs no gap after it, so one gap is added to the room: tiles of 30 with
        // gaps of 5 fit 105 / 35 = 3 times into 100.
        const double fitting = (getRoom() + gap) / (tile + gap) + FIT_TOLERANCE;
        return static_cast<std::size_t>(std::clamp(fitting, 1.0, static_cast<double>(wanted)));
    }
};

std::size_t divideRoundingUp(std::size_t dividend, std::size_t divisor) {
    return (dividend + divisor - 1) / divisor;
}

// Padding, gaps and alignment play no part here. The size is measured from the origin, so whatever
// lies at negative coordinates adds nothing to it.
ItemLayout::Result leaveInPlace(std::span<const Rectangle> items) {
    ItemLayout::Result result;
    for (const Rectangle& item : items) {
        result.corners.push_back({item.x, item.y});
        result.contentSize = {std::max(result.contentSize.x, item.right()),
                              std::max(result.contentSize.y, item.bottom())};
    }
    return result;
}

ItemLayout::Result lineUp(std::span<const Rectangle> items, const Axis& along, Axis across) {
    // Starts one gap short, because n items have only n - 1 gaps between them.
    double run = -along.gap;
    for (const Rectangle& item : items) run += item.*along.length + along.gap;

    ItemLayout::Result result;
    result.contentSize.*along.coordinate = along.before + run + along.after;
    result.contentSize.*across.coordinate = across.before + across.getLongest(items) + across.after;
    // Without a view of its own, this direction is as wide as the longest item, and shorter items
    // are aligned within that. The axis is taken by value for the sake of this change.
    if (!across.isBounded()) across.view = result.contentSize.*across.coordinate;

    for (double position = along.getStart(run); const Rectangle& item : items) {
        Point& corner = result.corners.emplace_back();
        corner.*along.coordinate = position;
        corner.*across.coordinate = across.getStart(item.*across.length);
        position += item.*along.length + along.gap;
    }
    return result;
}

/// Tiles fill a line `along` one axis, and the lines follow each other `across` it.
ItemLayout::Result tile(std::span<const Rectangle> items, const Axis& along, const Axis& across) {
    // Each tile is as large as the largest item in both directions.
    const std::size_t perLine = along.countTiles(along.getLongest(items), items.size());
    const std::size_t lines = divideRoundingUp(items.size(), perLine);
    const bool paged = along.paged || across.paged;
    // Paging in either direction limits the lines to those that fit the view. Without it all lines
    // make up a single page.
    const std::size_t linesPerPage = paged ? across.countTiles(across.getLongest(items), lines) : lines;
    const std::size_t perPage = perLine * linesPerPage;
    // Ten items at 3 a line and 2 lines a page make 6 a page and 2 pages. Item 7 is then on page
    // 1, in slot 1 of the first line.
    const std::size_t pages = divideRoundingUp(items.size(), perPage);

    ItemLayout::Result result = {std::vector<Point>(items.size())};
    const auto place = [&](const Axis& axis, std::size_t tiles, auto slotOf) {
        const double tile = axis.getLongest(items);
        const double run = axis.getRun(tiles, tile);
        // Pages follow each other in the paged direction alone. In the other one they share the
        // same coordinates.
        const double pageLength = axis.paged ? axis.view : 0;
        for (std::size_t index = 0; index < items.size(); ++index) {
            const std::size_t page = index / perPage;
            const double slot = static_cast<double>(slotOf(index % perPage)) * (tile + axis.gap);
            result.corners[index].*axis.coordinate = static_cast<double>(page) * pageLength + axis.getStart(run) +
                                                     slot + (tile - items[index].*axis.length) / 2;
        }
        // Paged content is a whole number of views long, even if the last page is not full, so the
        // last page can be scrolled fully into view.
        result.contentSize.*axis.coordinate =
            axis.paged ? static_cast<double>(pages) * pageLength : axis.before + run + axis.after;
    };
    place(along, perLine, [&](std::size_t onPage) { return onPage % perLine; });
    place(across, linesPerPage, [&](std::size_t onPage) { return onPage / perLine; });
    return result;
}

}  // namespace

ItemLayout::Result ItemLayout::arrange(std::span<const Rectangle> items, Point view) const {
    if (items.empty()) return {};

    // Paging needs a finite view: an infinite page length times page 0 would not be a number.
    const Axis x = {&Point::x,
                    &Rectangle::width,
                    view.x,
                    padding.left,
                    padding.right,
                    horizontalGap,
                    leadingShare(hAlign),
                    paging == Paging::Horizontal && std::isfinite(view.x)};
    const Axis y = {&Point::y,
                    &Rectangle::height,
                    view.y,
                    padding.top,
                    padding.bottom,
                    verticalGap,
                    leadingShare(vAlign),
                    paging == Paging::Vertical && std::isfinite(view.y)};
    switch (kind) {
        case Kind::Vertical: return lineUp(items, y, x);
        case Kind::Horizontal: return lineUp(items, x, y);
        case Kind::TiledRows: return tile(items, x, y);
        case Kind::TiledColumns: return tile(items, y, x);
        case Kind::Free: break;
    }
    return leaveInPlace(items);
}

}  // namespace brackmoor
