/*
 * Runs a single animation: start fixes the values it sets out from, step turns the time into
 * progress, and complete or kill ends it. Both endings go through retire, which empties the tween,
 * so an ended one ignores further calls. The timeline decides when each of these happens.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/Tweens.h"

namespace brackmoor {

Tween::Ticks Tween::toTicks(double seconds) {
    // A frame of 1/60 s is 10,000 ticks and a millisecond is 600.
    constexpr double TICKS_PER_SECOND = 600'000;
    return seconds > 0 && std::isfinite(seconds) ? std::llround(seconds * TICKS_PER_SECOND) : 0;
}

Tween::Tween(Ref<Object> target, Ticks now, double seconds, std::vector<TweenTrack> tracks, TweenOptions options)
    : mTarget(std::move(target)),
      mTracks(std::move(tracks)),
      mOptions(std::move(options)),
      mStartTime(now + toTicks(mOptions.delay)),
      mDuration(toTicks(seconds)) {
    for (auto* callback : {&mOptions.onStart, &mOptions.onUpdate, &mOptions.onComplete}) {
        *callback = callback->retained();
    }
    // An endless tween without duration would never reach its end, and step would divide by zero.
    if (mDuration == 0) mOptions.repeat = 0;
}

Tween::Ticks Tween::getEndTime() const {
    return isEndless() ? std::numeric_limits<Ticks>::max() : mStartTime + mDuration * (mOptions.repeat + 1);
}

void Tween::start() {
    mStarted = true;
    for (auto& track : mTracks) {
        if (!track.from) track.from = track.property.get(*mTarget);
    }
    mOptions.onStart();
}

void Tween::step(Ticks now) {
    const Ticks elapsed = now - mStartTime;
    // With runs of 300,000 ticks, 375,000 elapsed is a quarter into the second run; with yoyo that
    // run is odd and plays at 0.75.
    const double progress = static_cast<double>(elapsed % mDuration) / static_cast<double>(mDuration);
    const bool backwards = mOptions.yoyo && elapsed / mDuration % 2 == 1;
    setProgress(backwards ? 1 - progress : progress);
    mOptions.onUpdate();
}

void Tween::setProgress(double progress) {
    const double ratio = applyEase(mOptions.ease, progress);
    // By index, because a setter may kill this very tween.
    for (std::size_t i = 0; mStarted && i < mTracks.size(); ++i) {
        // A copy, since a setter that kills the tween clears the tracks.
        const auto [property, to, from] = mTracks[i];
        // The ends are written exactly, whatever the ease or the rounding of the mix would make of
        // them.
        property.set(*mTarget, progress >= 1 ? to : progress <= 0 ? *from : property.mix(*from, to, ratio));
    }
}

void Tween::finish() {
    // Finished before its delay has passed, it starts as it would have on time.
    if (mActive && !mStarted && !isEndless()) Tweens::start(*this);
    complete();
}

void Tween::complete() {
    if (isEndless()) return kill();
    if (mActive && !mStarted) start();
    // The tween may have been killed by its own onStart.
    if (!mActive) return;

    const bool endsBackwards = mOptions.yoyo && mOptions.repeat % 2 == 1;
    // An instant tween wrote its end when it was scheduled; writing it again a frame later would
    // undo changes made since.
    if (!mEndWritten) setProgress(endsBackwards ? 0 : 1);
    // Copied because retire clears the options. The callbacks run last, when the tween already
    // counts as ended.
    const auto onUpdate = mOptions.onUpdate;
    const auto onComplete = mOptions.onComplete;
    retire();
    onUpdate();
    onComplete();
}

void Tween::kill() {
    if (!mActive) return;
    const auto onKilled = mOnKilled;
    retire();
    onKilled();
}

void Tween::yieldPropertiesTo(const Tween& newer) {
    const auto isTaken = [&](const TweenTrack& track) {
        return std::ranges::find(newer.mTracks, track.property, &TweenTrack::property) != newer.mTracks.end();
    };
    // A tween that loses only some tracks goes on with the rest, and one that never had any is not
    // killed here.
    if (std::erase_if(mTracks, isTaken) > 0 && mTracks.empty()) kill();
}

// A handle that someone keeps must not keep the target alive: it is usually the target that keeps the handle.
void Tween::retire() {
    mActive = false;
    mTracks.clear();
    mTarget.reset();
    mOptions = {};
    mOnKilled = nullptr;
}

}  // namespace brackmoor
