#pragma once

#include <array>
#include <chrono>

namespace brackmoor {

/// How many of a load's steps of sending pictures to GL a frame takes: the first step always, the others while the
/// frame's budget lasts. Under a shown screen a frame that sends is drawn beside frames that do not, so there a frame
/// also takes no step that the last of its kind says would pass the budget, and a long one only as its first.
class SendingPace {
public:
    using Clock = std::chrono::steady_clock;

    /// What a step does: GL copies pixels, or makes smaller copies in passes of its drawing.
    enum class Work { Pixels, SmallerCopies };

    explicit SendingPace(bool underShownScreen) : mUnderShownScreen(underShownScreen) {}

    /// A frame's budget under a shown screen whose last drawing took the frame thread `drawing`, at most `most`.
    /// Software GL draws for that and often a few times more, so a frame that sends stays within a third more than
    /// one that does not, and where drawing is slow anyway the load takes fewer frames.
    static Clock::duration budgetBeside(Clock::duration drawing, Clock::duration most);

    /// At the start of a frame's sending.
    void beginFrame(Clock::time_point now, Clock::duration budget);

    /// Whether the next step goes in this frame.
    bool mayBegin(Clock::time_point now, Work work, bool longStep) const;

    /// After each step, with the times it began and ended.
    void stepped(Work work, Clock::time_point begun, Clock::time_point ended);

    /// Whether this frame has sent anything.
    bool hasStepped() const { return mStepped; }

private:
    bool mUnderShownScreen;
    bool mStepped = false;
    Clock::time_point mEnd;
    // The steps of one kind are alike in size (parts of a large picture or small pictures; a level of smaller copies
    // from one that is not large), so the last tells what the next costs.
    std::array<Clock::duration, 2> mLastStep{};
};

}  // namespace brackmoor
