/*
 * Keeps two lists, one of objects to advance and one of running slides, and steps both once per
 * call of `advance`. Callbacks may add or remove entries during the walk: additions go to the end,
 * removals leave an empty entry, and the lists shrink only after both walks.
 */
#include "platform/display/FrameScheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Immortal.h"

namespace brackmoor {
namespace {

// Keeps rounding errors from costing a frame when the frame times add up to exactly the duration.
constexpr double TIME_TOLERANCE = 1e-9;

struct Slide {
    Ref<DisplayObject> target;
    double from;
    double to;
    double duration;
    Callback<> onComplete;
    double elapsed = 0;
};

// Removal only empties an entry, so the lists can be walked by index while callbacks change them.
Immortal<std::vector<Weak<DisplayObject>>> animated;
Immortal<std::vector<Slide>> slides;

void advanceSlide(std::size_t index, double seconds) {
    Slide& slide = (*slides)[index];
    const Ref<DisplayObject> target = slide.target;
    if (!target) return;

    slide.elapsed += seconds;
    // Ten steps of 0.1 add up to just under 1, and the tolerance lets that tenth step finish a
    // slide of 1 second. A duration of 0 ends here on the first step, before anything is divided
    // by it.
    if (slide.elapsed + TIME_TOLERANCE < slide.duration) {
        return target->setX(std::lerp(slide.from, slide.to, slide.elapsed / slide.duration));
    }
    // The entry is emptied before the completion runs, because a new tween started there may move
    // the vector's storage and leave `slide` dangling. The target lands exactly on `to`, however
    // far the last step overshot.
    const Slide finished = std::exchange(slide, {});
    target->setX(finished.to);
    finished.onComplete();
}

}  // namespace

void FrameScheduler::add(const Ref<DisplayObject>& object) {
    if (object && !contains(object)) animated->emplace_back(object);
}

void FrameScheduler::remove(const Ref<DisplayObject>& object) {
    for (auto& entry : *animated) {
        if (entry == object) entry.reset();
    }
}

bool FrameScheduler::contains(const Ref<DisplayObject>& object) {
    return object && std::ranges::any_of(*animated, [&](const auto& entry) { return entry == object; });
}

// The start is read now, so `target` must not be null. Earlier tweens of the same target keep
// running; in each frame the one added last has the final word.
void FrameScheduler::tweenX(const Ref<DisplayObject>& target, double x, double seconds, Callback<> onComplete) {
    slides->push_back({target, target->getX(), x, seconds, std::move(onComplete)});
}

void FrameScheduler::removeTweens(const Ref<DisplayObject>& target) {
    for (Slide& slide : *slides) {
        if (slide.target == target) slide = {};
    }
}

void FrameScheduler::advance(double seconds) {
    // Both counts are taken before either walk, so whatever a callback adds first moves in the
    // next frame.
    const std::size_t animatedCount = animated->size();
    const std::size_t slideCount = slides->size();
    for (std::size_t index = 0; index < animatedCount; ++index) {
        if (const Ref<DisplayObject> object = (*animated)[index]) guarded([&] { object->advanceTime(seconds); });
    }
    for (std::size_t index = 0; index < slideCount; ++index) guarded([&] { advanceSlide(index, seconds); });

    std::erase(*animated, nullptr);
    std::erase_if(*slides, [](const Slide& slide) { return !slide.target; });
}

}  // namespace brackmoor
