/*
 * Packs rectangles first-fit onto horizontal shelves, tallest first, and repeats this for ever
 * narrower pages to keep the cheapest result. Placements carry indices into the caller's sizes, so
 * sorting never touches the sizes themselves.
 */
#include "bake/pictures/Packing.h"

#include <algorithm>
#include <numeric>

namespace brackmoor::bake {
namespace {

constexpr int WIDTH_STEP = 128;

struct Shelf {
    std::size_t page;
    int top;
    int usedWidth;
};

std::vector<Page> packInto(std::span<const Size> sizes, std::span<const std::size_t> tallestFirst, Size limit) {
    std::vector<Page> pages;
    std::vector<Shelf> shelves;
    for (const auto index : tallestFirst) {
        const int width = sizes[index].width + 2 * PACKING_MARGIN;
        const int height = sizes[index].height + 2 * PACKING_MARGIN;
        // Only the width needs checking: the tallest come first, so a shelf is at least as high as
        // anything put on it later.
        auto shelf = std::ranges::find_if(shelves, [&](const Shelf& s) { return s.usedWidth + width <= limit.width; });
        if (shelf == shelves.end()) {
            // A new shelf goes below the last one on the last page, or opens another page.
            if (pages.empty() || pages.back().size.height + height > limit.height) pages.emplace_back();
            shelf = shelves.insert(shelves.end(), {pages.size() - 1, pages.back().size.height, 0});
            pages.back().size.height += height;
        }
        Page& page = pages[shelf->page];
        page.placements.push_back({index, shelf->usedWidth + PACKING_MARGIN, shelf->top + PACKING_MARGIN});
        shelf->usedWidth += width;
        page.size.width = std::max(page.size.width, shelf->usedWidth);
    }
    return pages;
}

// Pairs compare in order, so fewer pages win before a smaller area does.
std::pair<std::size_t, long> measureCost(const std::vector<Page>& pages) {
    long area = 0;
    for (const Page& page : pages) area += long{page.size.width} * page.size.height;
    return {pages.size(), area};
}

}  // namespace

std::vector<Page> pack(std::span<const Size> sizes, int longestSide) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t index) { return sizes[index].height; });

    auto best = packInto(sizes, order, {longestSide, longestSide});
    // A rectangle wider than the trial width gets a shelf to itself and widens the page, so the
    // result still keeps to `longestSide`. On a tie the wider layout stays.
    for (int width = longestSide - WIDTH_STEP; width > 0; width -= WIDTH_STEP) {
        auto narrower = packInto(sizes, order, {width, longestSide});
        if (measureCost(narrower) < measureCost(best)) best = std::move(narrower);
    }
    return best;
}

}  // namespace brackmoor::bake
