#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/display/Color.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

class GpuImage;

/// Sorts quads into as few draw calls as leave the picture unchanged: a quad joins an earlier batch of its image unless
/// something queued since lies in its way. So a row of cards takes one call for each layer, not one for each layer of
/// each card. Its storage is kept from frame to frame.
class BatchQueue {
public:
    static constexpr std::size_t QUADS_PER_BATCH = 8192;

    struct Vertex {
        float x;
        float y;
        float u;
        float v;
        Pixel tint;
    };
    using Corners = std::array<Vertex, 4>;

    struct Batch {
        GpuImage* image = nullptr;
        bool opaque = false;
        std::vector<Corners> quads;
        std::vector<Rectangle> covered;  ///< one box for each run of quads that were added in a row
    };

    /// The image must last until the queue is cleared.
    void add(GpuImage& image, bool opaque, const Corners& corners, const Rectangle& bounds);

    /// In drawing order.
    std::span<const Batch> getBatches() const { return {mBatches.data(), mCount}; }
    void clear() { mCount = 0; }

private:
    std::size_t findBatch(GpuImage& image, bool opaque, const Rectangle& bounds);

    std::vector<Batch> mBatches;
    std::size_t mCount = 0;
    std::size_t mLatest = 0;
};

}  // namespace brackmoor
