/*
 * Cuts the picture and the target area into three slices along each axis and draws the nine pairs.
 * Resizing changes the area, not the scale, so the cuts are worked out afresh from the area at
 * each painting.
 */
#include "platform/display/NineSliceImage.h"

#include <array>
#include <cmath>

#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

/// Where the three slices of one axis begin and end, on the screen and in the picture.
struct Cuts {
    std::array<double, 4> position;
    std::array<double, 4> uv;
};

// With a picture 30 long and its centre from 10 to 20, a length of 100 is cut at 0, 10, 90 and
// 100. The picture's own cuts do not depend on the length. `natural` is a divisor and must not be
// 0.
Cuts cut(double length, double natural, double centerStart, double centerEnd, double uvStart, double uvLength) {
    const double border = centerStart + natural - centerEnd;
    // When the two borders do not fit they shrink alike and the centre vanishes: in the same
    // picture, a length of 10 gives 0, 5, 5 and 10.
    const double squeeze = border > length ? length / border : 1;
    const auto uvAt = [&](double offset) { return uvStart + uvLength * offset / natural; };
    return {{0, centerStart * squeeze, length - (natural - centerEnd) * squeeze, length},
            {uvAt(0), uvAt(centerStart), uvAt(centerEnd), uvAt(natural)}};
}

}  // namespace

NineSliceImage::NineSliceImage(const Ref<Texture>& texture, const Rectangle& center)
    : Image(texture), mCenter(center) {}

void NineSliceImage::setWidth(double width) {
    setArea(width, getArea().height);
}

void NineSliceImage::setHeight(double height) {
    setArea(getArea().width, height);
}

void NineSliceImage::paintContent(Painter& painter, const PaintState& state) {
    if (!getTexture()) return;

    const Texture& texture = *getTexture();
    const Rectangle& uv = texture.getUvRect();
    const Cuts across = cut(getArea().width, texture.getWidth(), mCenter.x, mCenter.right(), uv.x, uv.width);
    const Cuts down = cut(getArea().height, texture.getHeight(), mCenter.y, mCenter.bottom(), uv.y, uv.height);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto slice = [&](const auto& xs, const auto& ys) {
                return Rectangle::fromEdges(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            };
            painter.drawQuad(*texture.getGpuImage(), slice(across.uv, down.uv), slice(across.position, down.position),
                             Pixel::of(getColor(), state.alpha), state);
        }
    }
}

}  // namespace brackmoor
