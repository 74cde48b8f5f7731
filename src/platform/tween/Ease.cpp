/*
 * Turns linear progress into eased progress: applyEase() picks a starting curve and uses it as it
 * is, mirrored by out(), or split into two halves by inOut().
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace brackmoor {
namespace {

// Each curve is given as it starts; ending on it is its mirror image.
using Curve = double (*)(double);

double quad(double t) {
    return t * t;
}

double cubic(double t) {
    return t * t * t;
}

double sine(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}

// Dips below 0 first: at 0.5 it gives about -0.088.
double back(double t) {
    constexpr double PULL = 1.70158;  // backs off by a tenth of the way
    return cubic(t) + PULL * (cubic(t) - quad(t));
}

double exponential(double t) {
    // The formula alone would give 1/1024 at 0, so the start is set apart.
    return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}

double circular(double t) {
    return 1 - std::sqrt(1 - quad(t));
}

// Mirrors both time and value: for quad, 0.25 gives 1 - 0.5625 = 0.4375.
double out(Curve curve, double t) {
    return 1 - curve(1 - t);
}

// The halves meet at 0.5. With quad, 0.25 gives 0.125 and 0.75 gives 0.875.
double inOut(Curve curve, double t) {
    return t < 0.5 ? curve(2 * t) / 2 : (1 + out(curve, 2 * t - 1)) / 2;
}

}  // namespace

// Progress is not clamped, so Linear returns 1.2 unchanged.
double applyEase(Ease ease, double progress) {
    switch (ease) {
        case Ease::Linear: break;
        case Ease::QuadIn: return quad(progress);
        case Ease::QuadOut: return out(quad, progress);
        case Ease::QuadInOut: return inOut(quad, progress);
        case Ease::CubicIn: return cubic(progress);
        case Ease::CubicOut: return out(cubic, progress);
        case Ease::CubicInOut: return inOut(cubic, progress);
        case Ease::SineIn: return sine(progress);
        case Ease::SineOut: return out(sine, progress);
        case Ease::SineInOut: return inOut(sine, progress);
        case Ease::BackIn: return back(progress);
        case Ease::BackOut: return out(back, progress);
        case Ease::BackInOut: return inOut(back, progress);
        case Ease::ExpoIn: return exponential(progress);
        case Ease::ExpoOut: return out(exponential, progress);
        case Ease::ExpoInOut: return inOut(exponential, progress);
        case Ease::CircOut: return out(circular, progress);
    }
    return progress;
}

}  // namespace brackmoor
