#pragma once

// What the benchmarks that walk the real game at play speed share: the pace of a frame, a wall-clock stopwatch, and
// getting from one screen to another.

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include "drive/Driver.h"
#include "game/InstanceMng.h"
#include "game/screens/Screen.h"

namespace brackmoor::bench {

using WallClock = std::chrono::steady_clock;

constexpr std::chrono::microseconds FRAME{16'667};  // one frame at 60 a second, as in play

inline double millisecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

inline bool isLoaded(std::string_view screenName) {
    const auto screen = InstanceMng::getCurrentScreen();
    return screen && screen->getScreenName() == screenName && screen->isFullyLoaded();
}

/// Whether the frames on the way are drawn, as play draws them, or only stepped.
enum class Frames { Stepped, Drawn };

/// Steps the game at play speed until the condition holds.
inline void await(drive::Driver& driver, const std::function<bool()>& isDone, Frames frames = Frames::Stepped) {
    for (; !isDone(); driver.step()) {
        if (frames == Frames::Drawn) driver.draw();
        std::this_thread::sleep_for(FRAME);
    }
}

/// A switch of screens is dropped while anything loads, so it is asked for until it happens.
inline void goTo(drive::Driver& driver, std::string_view event, std::string_view screenName,
                 Frames frames = Frames::Stepped) {
    await(
        driver,
        [&] {
            const auto screen = InstanceMng::getCurrentScreen();
            if (screen->getScreenName() != screenName) screen->dispatchEventWith(event, true);
            return isLoaded(screenName);
        },
        frames);
}

}  // namespace brackmoor::bench
