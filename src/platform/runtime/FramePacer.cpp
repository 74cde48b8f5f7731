#include "platform/runtime/FramePacer.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace brackmoor {

int FramePacer::takeSteps(double elapsedSeconds) {
    // A 60 Hz display delivers its frames a little early or late. The slack keeps that from becoming a frame with
    // no step followed by one with two; the difference stays owed, so no time is lost.
    constexpr double SLACK = 0.25;

    mFramesOwed = std::min<double>(mFramesOwed + elapsedSeconds * Runtime::FRAMES_PER_SECOND, MAX_STEPS);
    const bool oneWillDo = mFramesOwed >= 1 - SLACK && mFramesOwed < 2 + SLACK;
    const int steps = oneWillDo ? 1 : std::max(0, static_cast<int>(mFramesOwed));
    mFramesOwed -= steps;
    return steps;
}

}  // namespace brackmoor
