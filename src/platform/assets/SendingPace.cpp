#include "platform/assets/SendingPace.h"

#include <algorithm>

namespace brackmoor {
namespace {

using std::chrono::microseconds;

// What a frame under a shown screen may send, beside its drawing on the frame thread.
constexpr double SHARE_OF_DRAWING = 0.3;
// Enough for two of GL's passes of smaller copies on a busy machine, and a fifth of a quiet one's drawing of the map.
constexpr microseconds LEAST_BUDGET{2000};

}  // namespace

SendingPace::Clock::duration SendingPace::budgetBeside(Clock::duration drawing, Clock::duration most) {
    const auto share = std::chrono::duration_cast<Clock::duration>(drawing * SHARE_OF_DRAWING);
    return std::min<Clock::duration>(std::max<Clock::duration>(share, LEAST_BUDGET), most);
}

void SendingPace::beginFrame(Clock::time_point now, Clock::duration budget) {
    mEnd = now + budget;
    mStepped = false;
}

bool SendingPace::mayBegin(Clock::time_point now, Work work, bool longStep) const {
    if (!mStepped) return true;
    if (!mUnderShownScreen) return now < mEnd;
    return !longStep && now + mLastStep[static_cast<std::size_t>(work)] <= mEnd;
}

void SendingPace::stepped(Work work, Clock::time_point begun, Clock::time_point ended) {
    mLastStep[static_cast<std::size_t>(work)] = ended - begun;
    mStepped = true;
}

}  // namespace brackmoor
