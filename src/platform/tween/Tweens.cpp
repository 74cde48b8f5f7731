/*
 * Keeps the list of tweens and delayed calls and a clock that only advance moves. Each advance
 * first collects what falls due, sorts it by time and then runs it, so whatever a callback
 * schedules waits for a later advance. Killing only empties a tween; its entry stays in the list
 * until the end of the next advance.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/Error.h"

namespace brackmoor {
namespace {

std::vector<Ref<Tween>> scheduled;  // in order of scheduling
// Summed in seconds and converted afresh each time, so the rounding to ticks does not add up over
// the frames.
double elapsedSeconds = 0;

Tween::Ticks now() {
    return Tween::toTicks(elapsedSeconds);
}

/// Something that a tween has to do within the frame.
struct Moment {
    enum class Kind { Start, Step, End };

    Tween::Ticks time;
    Kind kind;
    Ref<Tween> tween;
};

}  // namespace

Ref<Tween> Tweens::to(const Ref<Object>& target, double seconds, std::vector<TweenTrack> tracks, TweenOptions options) {
    if (!target) return nullptr;
    // Written even when there is a delay, so the target already waits at its starting values.
    for (const auto& track : tracks) {
        if (track.from) track.property.set(*target, *track.from);
    }

    auto tween = make<Tween>(target, now(), seconds, std::move(tracks), std::move(options));
    scheduled.push_back(tween);
    // True only when delay and duration both come to 0 ticks. The tween stays active, and the next
    // advance completes it.
    if (tween->getEndTime() == now()) {
        start(*tween);
        tween->setProgress(1);
        tween->mEndWritten = true;
    }
    return tween;
}

Ref<Tween> Tweens::delayedCall(double seconds, const Callback<>& call) {
    // A delayed call is a tween with no target, tracks or duration, whose completion is the call.
    return scheduled.emplace_back(
        make<Tween>(nullptr, now(), 0, std::vector<TweenTrack>{}, TweenOptions{.delay = seconds, .onComplete = call}));
}

bool Tweens::isTweening(const Ref<Object>& target) {
    return target && std::ranges::any_of(scheduled, [&](const auto& tween) { return tween->mTarget == target; });
}

bool Tweens::hasDelayedCallTo(const CallbackKey& key) {
    return std::ranges::any_of(scheduled, [&](const auto& tween) {
        return tween->isDelayedCall() && tween->mOptions.onComplete.getKey().matches(key);
    });
}

void Tweens::killTweensOf(const Ref<Object>& target) {
    if (target) killIf([&](const Tween& tween) { return tween.mTarget == target; });
}

void Tweens::killDelayedCallsTo(const CallbackKey& key) {
    killIf(
        [&](const Tween& tween) { return tween.isDelayedCall() && tween.mOptions.onComplete.getKey().matches(key); });
}

void Tweens::killDelayedCallsOf(const Object& owner) {
    killIf([&](const Tween& tween) {
        return tween.isDelayedCall() && tween.mOptions.onComplete.getKey().getOwner() == &owner;
    });
}

void Tweens::killAll() {
    killIf([](const Tween&) { return true; });
}

void Tweens::killAllExcept(const std::function<bool(const Object&)>& isSpared) {
    killIf([&](const Tween& tween) {
        const Ref<const Object> owner = tween.mOptions.onComplete.getKey().getOwner();
        return tween.isDelayedCall() ? !owner || !isSpared(*owner) : !isSpared(*tween.mTarget);
    });
}

void Tweens::killIf(const std::function<bool(const Tween&)>& predicate) {
    std::vector<Ref<Tween>> doomed;
    // Collected first, because an onKilled callback may schedule more and so change the list.
    // Ended tweens are left out: having dropped their target, they would pass for delayed calls.
    std::ranges::copy_if(scheduled, std::back_inserter(doomed),
                         [&](const auto& tween) { return tween->isActive() && predicate(*tween); });
    for (const auto& tween : doomed) tween->kill();
}

void Tweens::finishAll() {
    killIf([](const Tween& tween) { return tween.isDelayedCall(); });
    // Uses complete rather than finish: a tween starting early through finish would take
    // properties from others, and one left with none would be killed without its completion. The
    // copy leaves out what the completions schedule.
    for (const auto snapshot = scheduled; const auto& tween : snapshot) guarded([&] { tween->complete(); });
}

void Tweens::pauseAll() {
    for (const auto& tween : scheduled) tween->mPaused = true;
}

void Tweens::resumeAll() {
    for (const auto& tween : scheduled) tween->mPaused = false;
}

void Tweens::start(Tween& tween) {
    // By index, because killing a tween may schedule another.
    for (std::size_t i = 0; !tween.isDelayedCall() && i < scheduled.size(); ++i) {
        Tween& other = *scheduled[i];
        // Only a tween that runs or was due earlier yields. If one due at tick 600,000 is finished
        // early, one waiting for 300,000 gives up the shared properties, while one waiting for
        // 900,000 keeps them.
        if (&other != &tween && other.mTarget == tween.mTarget &&
            (other.mStarted || other.mStartTime < tween.mStartTime)) {
            other.yieldPropertiesTo(tween);
        }
    }
    tween.start();
}

void Tweens::advance(double seconds) {
    const auto before = now();
    elapsedSeconds += seconds;
    const auto time = now();

    std::vector<Moment> moments;
    for (const auto& tween : scheduled) {
        // The start moves along with the clock, so the remaining delay or the progress is the same
        // after resuming.
        if (tween->mPaused) tween->mStartTime += time - before;
        if (tween->mPaused || !tween->isActive() || tween->mStartTime > time) continue;

        // Pushed before the end, and the stable sort keeps that order when both are due at the
        // same tick, as in a delayed call. In a frame from tick 0 to 10,000, a tween due at 4,000
        // starts at its place among the others and is stepped at 10,000.
        if (!tween->mStarted) moments.push_back({tween->mStartTime, Moment::Kind::Start, tween});
        const auto end = tween->getEndTime();
        moments.push_back(end <= time ? Moment{end, Moment::Kind::End, tween}
                                      : Moment{time, Moment::Kind::Step, tween});
    }
    std::ranges::stable_sort(moments, {}, &Moment::time);

    for (const auto& [due, kind, tween] : moments) {
        // An earlier moment of this frame may have killed or paused it.
        if (!tween->isActive() || tween->mPaused) continue;
        try {
            switch (kind) {
                case Moment::Kind::Start: start(*tween); break;
                case Moment::Kind::Step: tween->step(time); break;
                case Moment::Kind::End: tween->complete(); break;
            }
        } catch (const std::exception& error) {
            tween->retire();  // or it would fail again on every frame
            reportUncaughtError(error);
        }
    }
    // Ended tweens are removed only here, after the callbacks, so the loops by index elsewhere
    // never see entries shift.
    std::erase_if(scheduled, [](const auto& tween) { return !tween->isActive(); });
}

}  // namespace brackmoor
