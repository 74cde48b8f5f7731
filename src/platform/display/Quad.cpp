/*
 * Holds a coloured rectangle with an opacity for each corner, and draws it plain or filled with a
 * texture. Subclasses reach the drawing through `paintQuad`, and the setters mark the content as
 * changed so that it is drawn anew.
 */
#include "platform/display/Quad.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/Texture.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

// True when the texture's pixels fall one to one on the screen's, without turning, skewing or
// mirroring. A texture 50 wide at scale 2 has 100 pixels, so an area 50 wide matches under a
// transform that doubles it.
bool isPixelForPixel(const Texture& texture, const Rectangle& area, const Matrix& transform) {
    constexpr double TOLERANCE_PIXELS = 0.01;
    return transform.b == 0 && transform.c == 0 &&
           std::abs(area.width * transform.a - texture.getWidth() * texture.getScale()) < TOLERANCE_PIXELS &&
           std::abs(area.height * transform.d - texture.getHeight() * texture.getScale()) < TOLERANCE_PIXELS;
}

}  // namespace

Quad::Quad(double width, double height, Rgb color) : mArea{0, 0, width, height}, mColor(color) {}

void Quad::setColor(Rgb color) {
    if (std::exchange(mColor, color) != color) markContentChanged();
}

void Quad::setCornerAlpha(Corner corner, double alpha) {
    mCornerAlphas[static_cast<std::size_t>(corner)] = std::clamp(alpha, 0.0, 1.0);
    markContentChanged();
}

bool Quad::isUntinted() const {
    constexpr Rgb WHITE = 0xFFFFFF;
    // Comparing with exactly 1 works because `setCornerAlpha` clamps: 1.2 is stored as 1. The
    // object's own alpha does not count here.
    return mColor == WHITE && std::ranges::all_of(mCornerAlphas, [](double alpha) { return alpha == 1; });
}

void Quad::setArea(double width, double height) {
    mArea = {0, 0, width, height};
    markContentChanged();
}

std::optional<Rectangle> Quad::measure(const Matrix& toSpace) const {
    return toSpace.apply(mArea);
}

void Quad::paintContent(Painter& painter, const PaintState& state) {
    paintQuad(painter, state, nullptr);
}

void Quad::paintQuad(Painter& painter, const PaintState& state, const Ref<Texture>& texture) const {
    const Pixel even = Pixel::of(mColor, state.alpha);
    CornerTints tints;
    // Corner alpha multiplies the object's: 0.5 in an object at 0.5 gives 0.25.
    std::ranges::transform(mCornerAlphas, tints.begin(),
                           [&](double alpha) { return alpha == 1 ? even : Pixel::of(mColor, state.alpha * alpha); });
    if (!texture) return painter.drawQuad(painter.getBlankImage(), WHOLE_IMAGE, mArea, tints, state);

    // A picture at its own size would only be blurred by lying between pixels.
    PaintState placed = state;
    if (isPixelForPixel(*texture, mArea, state.transform)) {
        // Rounds to the nearest whole pixel, with halves going up: 10.4 becomes 10 and 10.5
        // becomes 11. Only the copied state moves; the object's position stays as it was set.
        placed.transform.tx = std::floor(state.transform.tx + 0.5);
        placed.transform.ty = std::floor(state.transform.ty + 0.5);
    }
    painter.drawQuad(*texture->getGpuImage(), texture->getUvRect(), mArea, tints, placed);
}

}  // namespace brackmoor
