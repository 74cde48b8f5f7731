#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Property.h"

namespace brackmoor {

/// Where one property goes. Without `from` it starts wherever it is when the tween's delay has passed.
struct TweenTrack {
    Property property;
    double to;
    std::optional<double> from;
};

struct TweenOptions {
    static constexpr int ENDLESS = -1;

    double delay = 0;
    Ease ease = Ease::QuadOut;
    int repeat = 0;     ///< runs after the first
    bool yoyo = false;  ///< every second run plays backwards
    Callback<> onStart;
    Callback<> onUpdate;
    Callback<> onComplete;
};

/// One animation or delayed call on the timeline of `Tweens`. Keeping the handle is optional; until it ends, the
/// tween keeps its target and the owners of its callbacks alive.
class Tween : public Object {
public:
    /// Timeline time. Whole ticks keep equal due times exactly equal; frames and milliseconds are both whole ticks.
    using Ticks = std::int64_t;
    static Ticks toTicks(double seconds);

    Tween(Ref<Object> target, Ticks now, double seconds, std::vector<TweenTrack> tracks, TweenOptions options);

    bool isActive() const { return mActive; }

    /// Stops where it is, without completing.
    void kill();

    /// Jumps to the end values and completes. An endless tween just stops.
    void finish();

    /// Writes the values that belong to `progress` (0 to 1) of one run. Does nothing before the tween has started.
    void setProgress(double progress);

    /// For whoever must tidy up if the tween is killed and so never completes.
    void setOnKilled(const Callback<>& onKilled) { mOnKilled = onKilled.retained(); }

private:
    friend class Tweens;

    bool isDelayedCall() const { return !mTarget; }
    bool isEndless() const { return mOptions.repeat < 0; }
    Ticks getEndTime() const;

    void start();
    void step(Ticks now);
    /// Finishes without taking properties from other tweens, which must all complete too.
    void complete();
    void yieldPropertiesTo(const Tween& newer);
    void retire();

    Ref<Object> mTarget;
    std::vector<TweenTrack> mTracks;
    TweenOptions mOptions;
    Callback<> mOnKilled;
    Ticks mStartTime;
    Ticks mDuration;
    bool mActive = true;
    bool mStarted = false;
    bool mEndWritten = false;
    bool mPaused = false;
};

}  // namespace brackmoor
