#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/tween/Tween.h"

namespace brackmoor {

/// The one timeline of all tweens and delayed calls. What falls due runs in order of due time, ties in the order of
/// scheduling, and never inside the call that scheduled it: a delay of 0 means the next frame.
///
///     Tweens::to(card, 0.4, {{Prop::X, 10}, {Prop::ALPHA, 1}}, {.ease = Ease::BackIn, .onComplete = {this,
///     &T::landed}}); delayedCall(1.5, this, &T::fadeBanner); killDelayedCallsTo(this, &T::fadeBanner);
class Tweens {
public:
    Tweens() = delete;

    /// When it starts, a tween takes its properties from the target's running tweens; one left with none is killed.
    /// With no duration and no delay the end values are written at once, and the completion follows next frame.
    /// A track's `from` is written at once too. No target: no tween.
    static Ref<Tween> to(const Ref<Object>& target, double seconds, std::vector<TweenTrack> tracks,
                         TweenOptions options = {});

    static Ref<Tween> delayedCall(double seconds, const Callback<>& call);

    static bool isTweening(const Ref<Object>& target);
    static bool hasDelayedCallTo(const CallbackKey& key);

    /// Leaves the target's delayed calls alone.
    static void killTweensOf(const Ref<Object>& target);
    static void killDelayedCallsTo(const CallbackKey& key);
    static void killDelayedCallsOf(const Object& owner);

    /// Kills every tween and delayed call that exists now, none completing.
    static void killAll();
    /// The same, but spares those whose target, or for a delayed call whose owner, passes the test.
    static void killAllExcept(const std::function<bool(const Object&)>& isSpared);

    /// Drops every delayed call, then finishes every tween that exists now, with its completion.
    static void finishAll();

    /// Holds what exists now; whatever is scheduled afterwards runs.
    static void pauseAll();
    static void resumeAll();

    /// Moves the timeline on. The frame loop calls it once a frame.
    static void advance(double seconds);

private:
    friend class Tween;  // a tween finished before its delay has passed starts through here too

    static void start(Tween& tween);
    static void killIf(const std::function<bool(const Tween&)>& predicate);
};

inline Ref<Tween> delayedCall(double seconds, const Callback<>& call) {
    return Tweens::delayedCall(seconds, call);
}

/// Calls a member function of `owner`, or a lambda on its behalf, with the given arguments.
template <class Owner, class Function, class... Args>
Ref<Tween> delayedCall(double seconds, const Owner& owner, Function function, Args... args) {
    return Tweens::delayedCall(seconds, Callback<>(owner, std::move(function), std::move(args)...));
}

/// `owner` is null for a static function.
template <class Function>
void killDelayedCallsTo(const Object* owner, Function function) {
    Tweens::killDelayedCallsTo({owner, function});
}

}  // namespace brackmoor
