#pragma once

#include "platform/display/Color.h"

namespace brackmoor {

inline constexpr Rgb WHITE = 0xFFFFFF;
inline constexpr Rgb BLACK = 0x000000;

/// Views rest just short of fully opaque and fully clear. Some read their state back from these exact values.
inline constexpr double ALPHA_SHOWN = 0.999;
inline constexpr double ALPHA_HIDDEN = 0.001;

/// How a widget answers the pointer: it swells or dims a little.
inline constexpr double HOVER_SCALE = 1.04;
inline constexpr double HOVER_ALPHA = 0.8;

constexpr double hoverScale(bool hovering) {
    return hovering ? HOVER_SCALE : 1;
}

/// A disabled widget is drawn half clear.
constexpr double enabledAlpha(bool enabled) {
    return enabled ? 1 : 0.5;
}

/// Where something of size `inner` starts when it is centred on something of size `outer`.
constexpr double centred(double outer, double inner) {
    return (outer - inner) / 2;
}

/// The size of the virtual stage, in stage units.
double stageWidth();
double stageHeight();

}  // namespace brackmoor
