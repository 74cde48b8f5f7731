#pragma once

#include <cmath>

#include "game/Main.h"
#include "platform/display/Geometry.h"
#include "platform/scene3d/Node3D.h"

namespace brackmoor {

/// The sizes of the 3D map. They are given for scale 1; the scene grows with the asset scale.
namespace MapUnits {

inline constexpr double MAP_PLANE_SIZE = 1024;
inline constexpr double MARKER_SIZE = 60;
inline constexpr double MODEL_SCALE = 1.5;
inline constexpr double PROFILE_PIC_FRAME_SIZE = 35;

inline double scaled(double size) {
    return size * Main::smScaleFactor;
}

/// Where a point of a map's layout lies on its plane, whose origin is the picture's centre.
inline Vector3 onPlane(Point layoutPoint, double height) {
    constexpr double HALF = MAP_PLANE_SIZE / 2;
    return {std::trunc(scaled(layoutPoint.x - HALF)), height, std::trunc(scaled(HALF - layoutPoint.y))};
}

}  // namespace MapUnits

}  // namespace brackmoor
