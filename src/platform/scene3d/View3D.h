#pragma once

#include <memory>
#include <optional>

#include "platform/display/Geometry.h"
#include "platform/scene3d/Camera3D.h"

namespace brackmoor {

class Mesh;
class SceneRenderer;

/// A 3D scene seen through a camera, filling the screen under the 2D stage. Points are device pixels.
/// It listens to the runtime's pointer itself; where that is on something of the 2D stage, the scene gets nothing.
class View3D : public Object {
public:
    View3D(double width, double height);
    ~View3D() override;
    void dispose() override;

    /// The view made last, until it is disposed.
    static Ref<View3D> current();

    const Ref<Node3D>& getScene() const { return mScene; }
    Camera3D& getCamera() { return mCamera; }

    /// Draws over a cleared screen, and neither clears nor presents it.
    void render(const PixelArea& viewport);

    /// The nearest visible, pickable mesh whose bounding box lies under the point.
    Ref<Mesh> pick(Point point) const;

    /// Where a point of the scene shows; none when it is behind the camera or beyond its far plane.
    std::optional<Point> project(const Vector3& scenePoint) const;

protected:
    void init() override;

private:
    glm::dmat4 getViewProjection() const { return mCamera.getViewProjection(mSize.x / mSize.y); }

    void onEnterFrame();
    void onPointerDown();
    void onPointerUp();
    void hover(const Ref<Mesh>& mesh);
    Ref<Mesh> pickAtPointer() const;

    Point mSize;
    Ref<Node3D> mScene = make<Node3D>();
    Camera3D mCamera;
    std::unique_ptr<SceneRenderer> mRenderer;

    Weak<Mesh> mHovered;
    Point mLastPointer;
    bool mPressed = false;
    Point mLastPress;
    Point mLastTap;
    double mSecondsLeftForDoubleTap = 0;
};

}  // namespace brackmoor
