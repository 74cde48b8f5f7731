/*
 * Keeps a tree in which a parent owns its children and a child points weakly back. Both links
 * change together, and scene transforms are worked out anew up the parents on each call.
 */
#include "platform/scene3d/Node3D.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace brackmoor {

void Node3D::dispose() {
    removeFromParent();
    // A child erases itself from mChildren as it is disposed, so the loop runs over a copy.
    for (const auto children = mChildren; const auto& child : children) child->dispose();
    EventDispatcher::dispose();
}

void Node3D::move(const Vector3& offset) {
    // At scale 2 and unturned, an offset of (0, 0, 1) adds 2 to z.
    mPosition += mOrientation * offset * mScale;
}

void Node3D::turn(const Vector3& axis, double degrees) {
    // Multiplying on the right turns about the node's own axes; normalizing stops rounding errors
    // from piling up over many turns.
    mOrientation = glm::normalize(mOrientation * glm::angleAxis(glm::radians(degrees), axis));
}

glm::dmat4 Node3D::getTransform() const {
    return glm::scale(glm::translate(glm::dmat4(1), mPosition) * glm::mat4_cast(mOrientation), Vector3(mScale));
}

glm::dmat4 Node3D::getSceneTransform() const {
    return mParent ? mParent->getSceneTransform() * getTransform() : getTransform();
}

void Node3D::addChild(const Ref<Node3D>& child) {
    Ref<Node3D> added = child;  // the argument may be an entry of the list that it is about to leave
    added->removeFromParent();
    added->mParent = this;
    mChildren.push_back(std::move(added));
}

void Node3D::removeFromParent() {
    if (const Ref<Node3D> parent = std::exchange(mParent, nullptr)) std::erase(parent->mChildren, this);
}

void Node3D::copyStateOf(const Node3D& other) {
    mName = other.mName;
    mPosition = other.mPosition;
    mOrientation = other.mOrientation;
    mScale = other.mScale;
    mVisible = other.mVisible;
    mPickable = other.mPickable;
}

}  // namespace brackmoor
