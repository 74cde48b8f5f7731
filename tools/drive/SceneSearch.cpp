/*
 * Finds nodes of the 3D scene by name and works out where on the stage a touch would reach them.
 */
#include "drive/SceneSearch.h"

#include "game/Main.h"
#include "platform/display/Stage.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/View3D.h"

namespace brackmoor::drive {
namespace {

Ref<Node3D> findWithin(const Ref<Node3D>& node, std::string_view name) {
    // A hidden node hides its children too, so the search does not go below it.
    if (!node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren()) {
        if (auto found = findWithin(child, name)) return found;
    }
    return nullptr;
}

// Climbs from the part to the root. A pick that hit nothing is null and belongs to nothing.
bool isPartOf(const Ref<Node3D>& part, const Ref<Node3D>& whole) {
    return part && (part == whole || isPartOf(part->getParent(), whole));
}

}  // namespace

Ref<Node3D> findInScene(std::string_view name) {
    return View3D::current() ? findWithin(View3D::current()->getScene(), name) : nullptr;
}

std::optional<Point> findTouchPoint(const Ref<Node3D>& node) {
    const auto view = View3D::current();
    const auto pixel = view->project(node->getScenePosition());
    if (!pixel || !isPartOf(view->pick(*pixel), node)) return std::nullopt;

    const auto stage = Stage::current();
    // With a stage of 1024 units on a viewport of 2048 pixels, pixel (600, 400) becomes (300,
    // 200).
    const double unitsPerPixel = stage->getStageWidth() / Main::getViewport().width;
    const Point place{pixel->x * unitsPerPixel, pixel->y * unitsPerPixel};
    const bool onStage = Rectangle{0, 0, stage->getStageWidth(), stage->getStageHeight()}.contains(place);
    // A hit on the stage itself means that no display object lies over the scene there.
    return onStage && stage->hitTest(place) == stage ? std::optional(place) : std::nullopt;
}

}  // namespace brackmoor::drive
