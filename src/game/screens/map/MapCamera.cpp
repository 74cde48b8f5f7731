#include "game/screens/map/MapCamera.h"

#include <algorithm>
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
constexpr double FAR_BOUND_PER_MAP = 913;
constexpr double IPHONE_FAR_BOUND_PER_MAP = 922;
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

double getMaxBoundary() {
    const double perMap = Utils::isIphone() ? IPHONE_FAR_BOUND_PER_MAP : FAR_BOUND_PER_MAP;
    return scaled(perMap) * InstanceMng::getMapsDefMng()->getDefsAmount();
}

/// The share of its speed that the camera keeps from one frame to the next.
double getFriction() {
    return Main::smScaleFactor == 1 ? 0.85 : 0.9;
}

/// For a marker too near either end of the campaign to be centred, the camera rests at that end.
void centerOn(double depth, double nearStop) {
    const bool isTooNear = depth + camera().forward.z < scaled(NEAREST_CENTRED_MARKER);
    camera().position.z = isTooNear ? nearStop : std::min(depth - scaled(CENTRING_DISTANCE), getMaxBoundary());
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
    centerOn(depth, scaled(NEAR_BOUND));
}

void MapCamera::centerOnLastLevelPlayed(double depth) {
    constexpr double NEAR_STOP = -470;
    centerOn(depth, scaled(NEAR_STOP));
}

}  // namespace brackmoor
