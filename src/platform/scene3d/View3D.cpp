/*
 * Shows a 3D scene and turns pointer input into events on its meshes. render and pick share one
 * view and projection, the first to draw and the second to send a ray back into the scene. The
 * listeners set up in init find their mesh through pickAtPointer, which asks the 2D stage first,
 * and keep the hover, press and tap state between events.
 */
#include "platform/scene3d/View3D.h"

#include <cmath>

#include <glm/matrix.hpp>

#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshGeometry.h"
#include "platform/scene3d/SceneRenderer.h"

namespace brackmoor {
namespace {

constexpr double DOUBLE_TAP_SECONDS = 0.3;
constexpr double DOUBLE_TAP_REACH = 25;

Weak<View3D> currentView;

/// A ray from the near to the far plane, with the nearest mesh that it has met so far.
struct Probe {
    // With w 1 here and w 0 in span, a matrix shifts the start of the ray but not its direction.
    glm::dvec4 start;
    glm::dvec4 span;
    Ref<Mesh> nearest;
    // Counted in spans: 0 is the near plane and 1 the far one, so starting at 1 leaves out what
    // lies beyond.
    double distance = 1;

    void visit(Node3D& node, const glm::dmat4& parentTransform) {
        // A scale of 0 would leave the transform without an inverse.
        if (!node.isVisible() || !node.isPickable() || node.getScale() == 0) return;
        const auto transform = parentTransform * node.getTransform();
        if (const auto mesh = as<Mesh>(node)) {
            const auto toMesh = glm::inverse(transform);
            // The ray is taken into the mesh's own space, where its box is aligned to the axes.
            // Fractions of the span stay the same there, so hits on different meshes can be
            // compared.
            const auto hit = mesh->getGeometry()->intersect(toMesh * start, toMesh * span);
            if (hit && *hit < distance) {
                nearest = mesh;
                distance = *hit;
            }
        }
        for (const auto& child : node.getChildren()) visit(*child, transform);
    }
};

}  // namespace

View3D::View3D(double width, double height) : mSize{width, height} {}

View3D::~View3D() = default;

void View3D::init() {
    currentView = this;
    auto& runtime = Runtime::get();
    runtime.addEventListener(Event::ENTER_FRAME, this, &View3D::onEnterFrame);
    runtime.addEventListener(Runtime::POINTER_DOWN, this, &View3D::onPointerDown);
    runtime.addEventListener(Runtime::POINTER_UP, this, &View3D::onPointerUp);
    runtime.addEventListener(Runtime::POINTER_LEFT, this, [this] { hover(nullptr); });
}

void View3D::dispose() {
    // A view initialized later may have taken over, and then stays current.
    if (currentView == this) currentView.reset();
    mScene->dispose();
    mRenderer.reset();
}

Ref<View3D> View3D::current() {
    return currentView;
}

void View3D::render(const PixelArea& viewport) {
    if (!mRenderer) mRenderer = std::make_unique<SceneRenderer>();
    mRenderer->draw(*mScene, getViewProjection(), viewport);
}

Ref<Mesh> View3D::pick(Point point) const {
    const auto toScene = glm::inverse(getViewProjection());
    const auto unproject = [&](double depth) {
        // In a view of 800 by 600, (400, 300) becomes (0, 0) and the top left corner (-1, 1), as
        // clip y runs upwards.
        const auto position = toScene * glm::dvec4(2 * point.x / mSize.x - 1, 1 - 2 * point.y / mSize.y, depth, 1);
        return position / position.w;
    };
    Probe probe{.start = unproject(-1), .span = unproject(1) - unproject(-1)};
    probe.visit(*mScene, glm::dmat4(1));
    return probe.nearest;
}

std::optional<Point> View3D::project(const Vector3& scenePoint) const {
    const auto clip = getViewProjection() * glm::dvec4(scenePoint, 1);
    // Behind the camera w is negative, so such points are dropped too. Points off to the sides
    // still get a position, outside the view.
    if (std::abs(clip.z) > clip.w) return std::nullopt;
    return Point{(1 + clip.x / clip.w) * mSize.x / 2, (1 - clip.y / clip.w) * mSize.y / 2};
}

Ref<Mesh> View3D::pickAtPointer() const {
    const Point pointer = Runtime::get().getPointer();
    if (const auto stage = Stage::current()) {
        const auto hit = stage->hitTest(
            {pointer.x * stage->getStageWidth() / mSize.x, pointer.y * stage->getStageHeight() / mSize.y});
        // The stage itself counts as empty ground; any other 2D object that is hit covers the
        // scene.
        if (hit && hit != stage) return nullptr;
    }
    return pick(pointer);
}

void View3D::onEnterFrame() {
    mSecondsLeftForDoubleTap -= Runtime::FRAME_SECONDS;
    const Point pointer = Runtime::get().getPointer();
    // Picks only when the pointer has moved, so a mesh that slides under a resting pointer is not
    // noticed here.
    if (std::exchange(mLastPointer, pointer) != pointer) hover(pickAtPointer());
}

void View3D::hover(const Ref<Mesh>& mesh) {
    // Updated before the events go out, so a listener that leads back here finds the new state.
    const Ref<Mesh> left = std::exchange(mHovered, mesh);
    if (left == mesh) return;
    if (left) left->dispatchEventWith(Node3D::POINTER_OUT, true);
    if (mesh) mesh->dispatchEventWith(Node3D::POINTER_OVER, true);
}

void View3D::onPointerDown() {
    const auto mesh = pickAtPointer();
    hover(mesh);
    if (mesh) mesh->dispatchEventWith(Node3D::PRESS, true);
    mPressed = mesh != nullptr;
    mLastPress = Runtime::get().getPointer();
}

// A touch that began on the 2D stage is not the scene's, wherever it ends and whatever it has closed meanwhile.
void View3D::onPointerUp() {
    const auto mesh = pickAtPointer();
    // The exchange comes first and so clears mPressed even when no mesh is hit.
    if (!std::exchange(mPressed, false) || !mesh) return hover(nullptr);
    mesh->dispatchEventWith(Node3D::RELEASE, true);

    const Point pointer = Runtime::get().getPointer();
    const auto isNear = [&](Point other) {
        return std::hypot(pointer.x - other.x, pointer.y - other.y) <= DOUBLE_TAP_REACH;
    };
    const bool isTap = isNear(mLastPress);
    const bool isSecondTap = isTap && mSecondsLeftForDoubleTap > 0 && isNear(mLastTap);
    // A second tap sets the time to 0, so of three quick taps in one place only the second gives
    // DOUBLE_TAP, and the third starts a new pair.
    mSecondsLeftForDoubleTap = isTap && !isSecondTap ? DOUBLE_TAP_SECONDS : 0;
    mLastTap = pointer;
    if (isSecondTap) mesh->dispatchEventWith(Node3D::DOUBLE_TAP, true);
}

}  // namespace brackmoor
