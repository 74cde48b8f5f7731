#pragma once

#include "platform/scene3d/Node3D.h"

namespace brackmoor {

/// A perspective camera with a vertical field of view of 60 degrees.
struct Camera3D {
    Vector3 position{0};
    Vector3 forward = Axis::Z;  ///< of length 1
    double farPlane = 3000;

    /// Puts the camera `distance` from the origin, looking at it. At pan 180 it looks along +z; the tilt raises it.
    void hover(double panDegrees, double tiltDegrees, double distance);

    /// From the scene to clip space, for a view that is `aspect` times as wide as it is high.
    glm::dmat4 getViewProjection(double aspect) const;
};

}  // namespace brackmoor
