#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "drive/Json.h"
#include "platform/display/DisplayObject.h"

namespace brackmoor::drive {

/// Every object that is neither hidden nor faded out, in drawing order: inside `root`, or on the whole stage.
std::vector<Ref<DisplayObject>> listVisible(const Ref<DisplayObject>& root = {});

/// The visible objects within the stage's edges that answer to a name, in drawing order. A name is a class, a texture,
/// an object's own name, a text id or a shown text, whatever its case; `*` stands for anything. "A>B" is a B inside an
/// A, and "A#2" the second A.
std::vector<Ref<DisplayObject>> findAll(std::string_view name);

/// The visible objects of a class or its subclasses.
template <class T>
std::vector<Ref<T>> findAll() {
    std::vector<Ref<T>> found;
    for (const auto& object : listVisible())
        if (auto match = as<T>(object)) found.push_back(match);
    return found;
}

/// Whether the object listens for touches.
bool isControl(const DisplayObject& object);

/// A place where a touch reaches the object, or the control that it is a part of: its centre if that will do.
/// None while it is covered, disabled or off the stage.
std::optional<Point> findTouchPoint(const Ref<DisplayObject>& object);

/// The object and what is visible in it: class, name, texture, text, bounds and children.
Json describeTree(const Ref<DisplayObject>& root);

}  // namespace brackmoor::drive
