#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/quaternion_double.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/EventDispatcher.h"

namespace brackmoor {

using Vector3 = glm::dvec3;

/// The scene is left-handed: x runs to the right, y up and z away from the viewer.
namespace Axis {
inline constexpr Vector3 X{1, 0, 0};
inline constexpr Vector3 Y{0, 1, 0};
inline constexpr Vector3 Z{0, 0, 1};
}  // namespace Axis

/// A place in the 3D scene, and a container of further nodes.
class Node3D : public EventDispatcher {
public:
    // The pointer's events. They start at the nearest touchable mesh under it and bubble to its containers.
    static constexpr std::string_view PRESS = "press3d";
    static constexpr std::string_view RELEASE = "release3d";
    static constexpr std::string_view DOUBLE_TAP = "doubleTap3d";
    static constexpr std::string_view POINTER_OVER = "over3d";
    static constexpr std::string_view POINTER_OUT = "out3d";

    /// Takes the node out of its parent and disposes everything in it.
    void dispose() override;

    const std::string& getName() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    // A node that is invisible or not pickable takes all that it holds with it.
    bool isVisible() const { return mVisible; }
    void setVisible(bool visible) { mVisible = visible; }
    bool isPickable() const { return mPickable; }
    void setPickable(bool pickable) { mPickable = pickable; }

    const Vector3& getPosition() const { return mPosition; }
    void setPosition(const Vector3& position) { mPosition = position; }

    /// The same on all three axes.
    double getScale() const { return mScale; }
    void setScale(double scale) { mScale = scale; }

    /// Moves along the node's own axes as they are turned now, in its own scaled units.
    void move(const Vector3& offset);

    /// Turns in place about one of the node's own axes. A positive turn about x tips its top away from the viewer.
    void turn(const Vector3& axis, double degrees);

    glm::dmat4 getTransform() const;
    glm::dmat4 getSceneTransform() const;
    Vector3 getScenePosition() const { return Vector3(getSceneTransform()[3]); }

    /// Takes the child from its former parent.
    void addChild(const Ref<Node3D>& child);
    void removeFromParent();
    Ref<Node3D> getParent() const { return mParent; }
    const std::vector<Ref<Node3D>>& getChildren() const { return mChildren; }

protected:
    Ref<EventDispatcher> getEventParent() const override { return mParent; }

    /// Takes over the other's name, placement and switches.
    void copyStateOf(const Node3D& other);

private:
    std::string mName;
    Vector3 mPosition{0};
    glm::dquat mOrientation{1, 0, 0, 0};
    double mScale = 1;
    bool mVisible = true;
    bool mPickable = true;
    Weak<Node3D> mParent;
    std::vector<Ref<Node3D>> mChildren;
};

}  // namespace brackmoor
