/*
 * Collects snapshots of images and replays them in the order they were added, so later copies lie
 * on top. Each copy keeps its own reference to its texture.
 */
#include "platform/display/QuadBatch.h"

#include "platform/display/Image.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {

void QuadBatch::dispose() {
    mCopies.clear();
    markContentChanged();
    DisplayObject::dispose();
}

void QuadBatch::addImage(const Ref<Image>& image) {
    if (!image->getTexture()) return;
    // The area is in the image's own space and the transform is stored beside it, so both are
    // combined only when measuring or painting.
    mCopies.push_back(
        {image->getTexture(), image->getBounds(*image), image->getTransform(), image->getColor(), image->getAlpha()});
    markContentChanged();
}

std::optional<Rectangle> QuadBatch::measure(const Matrix& toSpace) const {
    std::optional<Rectangle> bounds;
    for (const Copy& copy : mCopies) {
        const Rectangle part = copy.transform.then(toSpace).apply(copy.area);
        bounds = bounds ? bounds->united(part) : part;
    }
    // Stays empty when there are no copies, which differs from a rectangle of no size.
    return bounds;
}

void QuadBatch::paintContent(Painter& painter, const PaintState& state) {
    for (const Copy& copy : mCopies) {
        painter.drawQuad(*copy.texture->getGpuImage(), copy.texture->getUvRect(), copy.area,
                         Pixel::of(copy.color, copy.alpha * state.alpha),
                         {.transform = copy.transform.then(state.transform), .blendMode = state.blendMode});
    }
}

}  // namespace brackmoor
