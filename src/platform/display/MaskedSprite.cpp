/*
 * Draws its children into one layer and the mask into another, cuts the first by the second and
 * puts the result on the screen. The mask alone decides the bounds, so without one nothing is
 * measured or drawn. The mask's layer is kept between frames and compared against a record of what
 * it was drawn from.
 */
#include "platform/display/MaskedSprite.h"

#include <cmath>

#include "platform/display/render/Layer.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {

MaskedSprite::MaskedSprite(const Ref<DisplayObject>& mask)
    : mMask(mask), mContentLayer(std::make_unique<Layer>()), mMaskLayer(std::make_unique<Layer>()) {}

// Defined here because destroying the layers needs the complete `Layer`, which the header only
// declares.
MaskedSprite::~MaskedSprite() = default;

void MaskedSprite::dispose() {
    mMask = nullptr;
    Sprite::dispose();
}

std::optional<Rectangle> MaskedSprite::measure(const Matrix& toSpace) const {
    return mMask ? mMask->measure(mMask->getTransform().then(toSpace)) : std::nullopt;
}

void MaskedSprite::paintContent(Painter& painter, const PaintState& state) {
    const Rectangle shown = measure(state.transform).value_or(Rectangle{}).intersection(painter.getClip());
    if (shown.isEmpty()) return;

    // Rounded outwards to whole pixels: a span from 10.4 to 20.2 becomes 10 to 21, a layer 11
    // pixels wide.
    const Rectangle pixels = Rectangle::fromEdges(std::floor(shown.x), std::floor(shown.y), std::ceil(shown.right()),
                                                  std::ceil(shown.bottom()));
    const PixelSize size = {static_cast<int>(pixels.width), static_cast<int>(pixels.height)};
    // Shifts the layer's corner to the origin. Alpha and blend mode are left out here and applied
    // once, when the finished layer is drawn.
    const PaintState inLayer = {state.transform.then({.tx = -pixels.x, .ty = -pixels.y})};
    // The mask is mostly a button or a label that stays as it is while something passes over it, and each layer that
    // is drawn makes software GL wait for its drawing threads.
    const MaskDrawn drawing = {inLayer.transform,
                               mMask->getTransform(),
                               mMask->getAlpha(),
                               mMask->isVisible(),
                               mMask->getBlendMode(),
                               mMask->getFilter().get(),
                               size,
                               mMask->getContentVersion()};
    if (mMask->hasContentChanged() || mMaskDrawn != drawing) {
        // The mask's layer must be ready before the content is cut with it below.
        painter.paintInto(*mMaskLayer, size, [&] { mMask->paint(painter, inLayer); });
        mMaskDrawn = drawing;
    }
    painter.paintInto(*mContentLayer, size, [&] {
        Sprite::paintContent(painter, inLayer);
        painter.cutOut(*mMaskLayer);
    });
    painter.drawLayer(*mContentLayer, pixels, {.alpha = state.alpha, .blendMode = state.blendMode});
}

}  // namespace brackmoor
