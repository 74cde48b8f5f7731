#pragma once

#include "platform/core/Callback.h"
#include "platform/display/DisplayObject.h"

namespace brackmoor {

/// Advances clips and particle systems, and runs plain linear tweens of its own. It is a clock apart from the tween
/// library: pausing or killing all tweens does not touch it. The stage advances it once a frame.
class FrameScheduler {
public:
    /// The object is held weakly, and leaves when it is disposed. Adding twice counts once; none is ignored.
    static void add(const Ref<DisplayObject>& object);
    static void remove(const Ref<DisplayObject>& object);
    static bool contains(const Ref<DisplayObject>& object);

    /// Moves `target` at a steady speed from where it is to `x`. Disposing the target ends the tween silently.
    static void tweenX(const Ref<DisplayObject>& target, double x, double seconds, Callback<> onComplete = {});

    /// Ends the tweens of `target` where they are, without their completions.
    static void removeTweens(const Ref<DisplayObject>& target);

    static void advance(double seconds);
};

}  // namespace brackmoor
