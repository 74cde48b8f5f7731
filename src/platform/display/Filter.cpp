/*
 * Turns plain amounts into colour matrices, and looks such as blur, shadow and glow into the
 * `Settings` of a `Filter`. A matrix holds three rows of three weights and one offset, for
 * channels from 0 to 1.
 */
#include "platform/display/Filter.h"

#include <cmath>
#include <numbers>

namespace brackmoor {
namespace {

constexpr std::array<double, 3> LUMINANCE = {0.299, 0.587, 0.114};
constexpr double DEVIATION_OF_UNIT_BLUR = 1.5;

// A blurred edge is only half opaque; this lets a glow start at nearly its full colour.
constexpr double GLOW_STRENGTH = 1.7;

double deviationOf(double blur, double resolution) {
    return DEVIATION_OF_UNIT_BLUR * std::sqrt(blur) / resolution;
}

ColorMatrix scaling(double factor, double offset) {
    return {{factor, 0, 0, 0, factor, 0, 0, 0, factor}, offset};
}

}  // namespace

ColorMatrix ColorMatrix::saturation(double amount) {
    ColorMatrix matrix = scaling(1 + amount, 0);
    // Each row still sums to 1, so greys stay as they are. An amount of -1 leaves just `LUMINANCE`
    // in every row, which makes the picture grey.
    for (std::size_t i = 0; i < matrix.weights.size(); ++i) matrix.weights[i] -= amount * LUMINANCE[i % 3];
    return matrix;
}

ColorMatrix ColorMatrix::contrast(double amount) {
    // The offset holds middle grey in place: with amount 1, 0.5 becomes 0.5 * 2 - 0.5 = 0.5, while
    // 0.75 becomes 1.
    return scaling(1 + amount, -amount / 2);
}

ColorMatrix ColorMatrix::brightness(double amount) {
    return scaling(1, amount);
}

// Turns the colour cube about its grey diagonal, by up to half a turn.
ColorMatrix ColorMatrix::hue(double amount) {
    const double cosine = std::cos(amount * std::numbers::pi);
    const double across = std::sin(amount * std::numbers::pi) * std::numbers::inv_sqrt3;
    const double shared = (1 - cosine) / 3;
    // `own` plus twice `shared` is 1, which keeps greys unchanged. An amount of 2/3, a third of a
    // turn, gives `own` 0, `behind` 1 and `ahead` 0, so red becomes green.
    const double own = cosine + shared;
    const double behind = shared + across;
    const double ahead = shared - across;
    return {{own, ahead, behind, behind, own, ahead, ahead, behind, own}, 0};
}

ColorMatrix ColorMatrix::inversion() {
    return scaling(-1, 1);
}

Ref<Filter> Filter::blur(double blur, double resolution) {
    return make<Filter>(Settings{.kind = Kind::Blur, .deviation = deviationOf(blur, resolution)});
}

Ref<Filter> Filter::dropShadow(double distance, double radians, Rgb color, double alpha, double blur,
                               double resolution) {
    // An angle of 0 casts the shadow to the right, and a quarter turn casts it straight down.
    return make<Filter>(Settings{.kind = Kind::Halo,
                                 .deviation = deviationOf(blur, resolution),
                                 .color = Rgba::of(color, alpha),
                                 .offset = Point{std::cos(radians), std::sin(radians)} * distance});
}

Ref<Filter> Filter::glow(Rgb color, double alpha, double blur, double resolution) {
    return make<Filter>(Settings{.kind = Kind::Halo,
                                 .deviation = deviationOf(blur, resolution),
                                 .color = Rgba::of(color, alpha),
                                 .strength = GLOW_STRENGTH});
}

Ref<Filter> Filter::colorMatrix(const ColorMatrix& matrix) {
    return make<Filter>(Settings{.kind = Kind::Recolor, .matrix = matrix});
}

}  // namespace brackmoor
