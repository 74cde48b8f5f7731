#include "game/screens/map/MapCamera.h"

#include <cmath>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/utils/Utils.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/View3D.h"

namespace brackmoor {
namespace {

// Distances are for scale 1.
constexpr double NEAR_BOUND = -475;
constexpr double CENTRING_DISTANCE = 400;
constexpr double NEAREST_CENTRED_MARKER = -100;

constexpr double DRAG_GAIN = 0.2;  // speed for each pixel that the finger moves
constexpr double STOP_SPEED = 1;

Camera3D& camera() {
    return Main::mScene3DView->getCamera();
}

double scaled(double distance) {
    return distance * Main::smScaleFactor;
}

double overAllMaps(double distancePerMap) {
    return scaled(distancePerMap) * InstanceMng::getMapsDefMng()->getDefsAmount();
}

double getMaxBoundary() {
    return overAllMaps(Utils::isIphone() ? 922 : 913);
}

double getFriction() {
    return Main::smScaleFactor == 1 ? 0.85 : 0.9;
}

/// Where the camera rests for a marker too near either end of the campaign to be centred.
struct Ends {
    double nearStop;
    double farthestCentredMarker;
    double farStop;
};

void centerOn(double depth, const Ends& ends) {
    const double ahead = depth + camera().forward.z;
    camera().position.z = ahead < scaled(NEAREST_CENTRED_MARKER) ? ends.nearStop
                          : ahead > ends.farthestCentredMarker   ? ends.farStop
                                                                 : depth - scaled(CENTRING_DISTANCE);
}

}  // namespace

void MapCamera::hover() {
    // The wider the screen, the closer the camera has to be for a map to fill it.
    const int closer = Utils::isIphone4() ? 64 : Utils::isIphone5() ? 75 : 0;
    camera().hover(Main::CAMERA_PAN_DEGREES, Main::CAMERA_TILT_DEGREES, scaled(Main::smDefaultCameraDistance - closer));
}

void MapCamera::step() {
    const double pointerY = Runtime::get().getPointer().y;
    mCamSpeed = std::abs(mCamSpeed) < STOP_SPEED ? 0 : mCamSpeed * getFriction();
    if (Main::smData.move) mCamSpeed += (pointerY - Main::smData.mouseY) * DRAG_GAIN;
    if (!isMoving()) return;

    Main::smData.mouseY = pointerY;
    const Vector3 next = camera().position + Vector3(camera().forward.x, 0, camera().forward.z) * mCamSpeed;
    if (next.z >= scaled(NEAR_BOUND) && next.z <= getMaxBoundary()) camera().position = next;
}

void MapCamera::centerOnCurrentLevel(double depth) {
    centerOn(depth, {scaled(NEAR_BOUND), getMaxBoundary(), getMaxBoundary()});
}

void MapCamera::centerOnLastLevelPlayed(double depth) {
    centerOn(depth, {scaled(-470), overAllMaps(910), overAllMaps(885)});
}

}  // namespace brackmoor
