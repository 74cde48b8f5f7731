/*
 * Carries one touch together with the path of objects that it concerns, and answers queries by
 * looking for an object on that path.
 */
#include "platform/display/TouchEvent.h"

#include <algorithm>

#include "platform/display/Sprite.h"

namespace brackmoor {

TouchEvent::Path TouchEvent::getPathOf(const Ref<DisplayObject>& object) {
    Path path;
    for (Ref<DisplayObject> step = object; step; step = step->getParent()) path.emplace_back(step);
    return path;
}

// `mTouch` is declared before `mPath` and so is initialised first; the path can then be built from
// its target after `touch` has been moved from.
TouchEvent::TouchEvent(Touch touch, Path path)
    : Event(TOUCH, true), mTouch(std::move(touch)), mPath(path.empty() ? getPathOf(mTouch.target) : std::move(path)) {}

std::optional<Touch> TouchEvent::getTouch(const Ref<DisplayObject>& object, std::optional<TouchPhase> phase) const {
    const bool isOnObject = std::ranges::any_of(mPath, [&](const auto& step) { return step == object; });
    if (!isOnObject || (phase && *phase != mTouch.phase)) return std::nullopt;
    return mTouch;
}

// A quick double tap still answers true once, at its first release; the second has a count of 2.
bool TouchEvent::isSingleTap(const Ref<DisplayObject>& object) const {
    return mTouch.tapCount == 1 && getTouch(object, TouchPhase::Ended);
}

}  // namespace brackmoor
