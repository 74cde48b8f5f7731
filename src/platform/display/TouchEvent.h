#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/display/DisplayObject.h"

namespace brackmoor {

enum class TouchPhase {
    Hover,  ///< the pointer is over the object and not pressed
    Began,
    Moved,
    Ended,
};

/// The one finger, or the mouse. From `Began` to `Ended` its target is the object that it began on, wherever it goes.
struct Touch {
    TouchPhase phase = TouchPhase::Hover;
    Point position = {};          ///< on the stage
    Point previousPosition = {};  ///< at the event before this one
    int tapCount = 0;             ///< fixed when the touch begins: 2 for a quick second tap in the same place
    Ref<DisplayObject> target = {};

    Point getLocation(const DisplayObject& space) const { return space.globalToLocal(position); }

    /// The movement since the previous event.
    Point getMovement(const DisplayObject& space) const {
        return space.globalToLocal(position) - space.globalToLocal(previousPosition);
    }
};

/// Bubbles from the touched object. An object that the hovering pointer leaves gets one last event, in which
/// `getTouch` finds nothing for it.
///
///     addEventListener(TouchEvent::TOUCH, this, &Tile::onTouch);
///     void Tile::onTouch(TouchEvent& event) { if (event.isSingleTap(this)) ... }
class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH = "touch";

    /// An object followed by its ancestors.
    using Path = std::vector<Ref<EventDispatcher>>;
    static Path getPathOf(const Ref<DisplayObject>& object);

    /// `path` is that of the touch's target when the touch began; left out, it is the present one.
    explicit TouchEvent(Touch touch, Path path = {});

    /// The touch, if it is on `object` or on something inside it (and in `phase`, when one is given).
    std::optional<Touch> getTouch(const Ref<DisplayObject>& object, std::optional<TouchPhase> phase = {}) const;

    /// The touch, whatever it is on.
    const Touch& getTouch() const { return mTouch; }

    /// A touch on `object` has ended with a tap count of 1.
    bool isSingleTap(const Ref<DisplayObject>& object) const;
    bool isHovering(const Ref<DisplayObject>& object) const { return getTouch(object, TouchPhase::Hover).has_value(); }

private:
    Touch mTouch;
    Path mPath;
};

}  // namespace brackmoor
