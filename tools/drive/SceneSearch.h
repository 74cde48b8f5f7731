#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/display/Geometry.h"

namespace brackmoor {
class Node3D;
}

namespace brackmoor::drive {

/// The visible node of that name in the 3D scene. A level's marker is named by its sku.
Ref<Node3D> findInScene(std::string_view name);

/// The place on the stage where a touch reaches the node. None while it is covered or out of view.
std::optional<Point> findTouchPoint(const Ref<Node3D>& node);

}  // namespace brackmoor::drive
