/*
 * Collects quads into batches by image and opacity, moving a quad back past later batches only
 * where it overlaps none of them.
 */
#include "platform/display/render/BatchQueue.h"

#include <algorithm>

namespace brackmoor {

void BatchQueue::add(GpuImage& image, bool opaque, const Corners& corners, const Rectangle& bounds) {
    const std::size_t index = findBatch(image, opaque, bounds);
    Batch& batch = mBatches[index];
    // Quads added in a row share one growing box. A new batch may have the same index as the
    // latest one, and is told apart by having no boxes yet.
    if (index == mLatest && !batch.covered.empty()) {
        batch.covered.back() = batch.covered.back().united(bounds);
    } else {
        batch.covered.push_back(bounds);
    }
    batch.quads.push_back(corners);
    mLatest = index;
}

std::size_t BatchQueue::findBatch(GpuImage& image, bool opaque, const Rectangle& bounds) {
    std::size_t floor = mCount;
    for (; floor > 0; --floor) {
        const Batch& batch = mBatches[floor - 1];
        // Tested before the overlap, since a quad that joins a batch is still drawn after those
        // already in it.
        if (batch.image == &image && batch.opaque == opaque && batch.quads.size() < QUADS_PER_BATCH) return floor - 1;
        if (std::ranges::any_of(batch.covered, [&](const Rectangle& run) { return run.intersects(bounds); })) break;
    }

    // A new batch goes as low as it can, so that what is drawn over it can still join the batches above.
    if (mCount == mBatches.size()) mBatches.emplace_back();
    const auto batches = std::span(mBatches).subspan(floor, ++mCount - floor);
    // Moves the spare batch at the end down to `floor` and the others up by one, in the same
    // order. Its vectors are cleared but keep their storage.
    std::ranges::rotate(batches, batches.end() - 1);
    Batch& batch = batches.front();
    batch.image = &image;
    batch.opaque = opaque;
    batch.quads.clear();
    batch.covered.clear();
    return floor;
}

}  // namespace brackmoor
