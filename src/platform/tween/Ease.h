#pragma once

namespace brackmoor {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircOut,
};

/// How far along its way a value is when `progress` (0 to 1) of the time has passed. The back eases overshoot.
double applyEase(Ease ease, double progress);

}  // namespace brackmoor
