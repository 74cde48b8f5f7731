/*
 * Places a camera about the origin and builds its combined view and projection matrix.
 */
#include "platform/scene3d/Camera3D.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace brackmoor {

void Camera3D::hover(double panDegrees, double tiltDegrees, double distance) {
    const double pan = glm::radians(panDegrees);
    const double tilt = glm::radians(tiltDegrees);
    // Pan 180, tilt 0 and distance 100 give forward (0, 0, 1) and position (0, 0, -100).
    forward = -Vector3(std::sin(pan) * std::cos(tilt), std::sin(tilt), std::cos(pan) * std::cos(tilt));
    position = -forward * distance;
}

glm::dmat4 Camera3D::getViewProjection(double aspect) const {
    constexpr double FIELD_OF_VIEW_DEGREES = 60;
    constexpr double NEAR_PLANE = 20;
    // Depth runs from -1 (near) to 1 (far), as View3D::pick expects.
    return glm::perspectiveLH_NO(glm::radians(FIELD_OF_VIEW_DEGREES), aspect, NEAR_PLANE, farPlane) *
           glm::lookAtLH(position, position + forward, Axis::Y);
}

}  // namespace brackmoor
