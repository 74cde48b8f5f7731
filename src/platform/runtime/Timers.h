#pragma once

#include "platform/core/Callback.h"

namespace brackmoor {

/// The runtime's own timers. Pausing or killing the tweens leaves them alone. A timer keeps its callback's owner alive.
class Timers {
public:
    /// Never 0, so that 0 can stand for no timer.
    using Id = unsigned;

    /// Timers fire by due time, ties in the order set, and never in the frame that set them.
    static Id setTimeout(double milliseconds, const Callback<>& callback);
    static Id setInterval(double milliseconds, const Callback<>& callback);

    /// How an answer is kept out of the call that asked for it.
    static Id nextFrame(const Callback<>& callback) { return setTimeout(0, callback); }

    /// Stops a timer of either kind. An unknown id does nothing.
    static void clear(Id id);
    static void clearAll();

    /// The runtime calls this once a frame.
    static void advance(double seconds);
};

}  // namespace brackmoor
