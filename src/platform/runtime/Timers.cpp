/*
 * Keeps timers by id on a clock that moves only in `advance`, so they follow the frames and not
 * real time. Each `advance` first lists what is due and then fires it by id, which lets callbacks
 * set and clear timers meanwhile: a new one is not on the list, and a cleared one is no longer
 * found.
 */
#include "platform/runtime/Timers.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Immortal.h"

namespace brackmoor {
namespace {

// Sixty frames of 1/60 s do not add up to exactly a second.
constexpr double TOLERANCE_MS = 0.001;

struct Timer {
    double dueMs;
    std::optional<double> intervalMs;
    Callback<> callback;
};

double nowMs = 0;
Timers::Id lastId = 0;

std::map<Timers::Id, Timer>& timers() {
    static Immortal<std::map<Timers::Id, Timer>> all;
    return *all;
}

Timers::Id add(double delayMs, std::optional<double> intervalMs, const Callback<>& callback) {
    timers().emplace(++lastId, Timer{nowMs + std::max(0.0, delayMs), intervalMs, callback.retained()});
    return lastId;
}

void fire(Timers::Id id) {
    const auto found = timers().find(id);
    if (found == timers().end()) return;  // an earlier one has cleared it

    Timer& timer = found->second;
    // A copy, because erasing the timer, here or from within the callback, destroys the stored
    // one.
    const auto callback = timer.callback;
    // An interval keeps its rhythm: due at 100 ms, every 30, and fired at 110, it is next due at
    // 130. Fired at 200 it is due at 200 again, so it runs in the next frame and the missed rounds
    // are not made up.
    if (timer.intervalMs)
        timer.dueMs = std::max(nowMs, timer.dueMs + *timer.intervalMs);
    else
        timers().erase(found);
    guarded(callback);
}

}  // namespace

Timers::Id Timers::setTimeout(double milliseconds, const Callback<>& callback) {
    return add(milliseconds, std::nullopt, callback);
}

Timers::Id Timers::setInterval(double milliseconds, const Callback<>& callback) {
    return add(milliseconds, milliseconds, callback);
}

void Timers::clear(Id id) {
    timers().erase(id);
}

void Timers::clearAll() {
    timers().clear();
}

void Timers::advance(double seconds) {
    nowMs += seconds * 1000;

    std::vector<std::pair<double, Id>> due;
    for (const auto& [id, timer] : timers())
        if (timer.dueMs <= nowMs + TOLERANCE_MS) due.emplace_back(timer.dueMs, id);
    // Ids rise as timers are added, so sorting the pairs puts equal due times in the order they
    // were set.
    std::ranges::sort(due);

    for (const auto& [dueMs, id] : due) fire(id);
}

}  // namespace brackmoor
