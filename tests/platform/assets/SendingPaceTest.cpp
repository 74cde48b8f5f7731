#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/SendingPace.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using Work = SendingPace::Work;

struct Step {
    Work work;
    std::chrono::microseconds takes;
    bool isLong = false;
};

/// Sends the steps a frame at a time on a clock of its own, and answers how many steps each frame took.
std::vector<int> sendInFrames(bool underShownScreen, std::chrono::microseconds budget, const std::vector<Step>& steps) {
    SendingPace pace(underShownScreen);
    SendingPace::Clock::time_point now;
    std::vector<int> frames;
    for (auto next = steps.begin(); next != steps.end(); now += 16ms) {
        pace.beginFrame(now, budget);
        int taken = 0;
        for (; next != steps.end() && pace.mayBegin(now, next->work, next->isLong); ++next, ++taken) {
            pace.stepped(next->work, now, now + next->takes);
            now += next->takes;
        }
        frames.push_back(taken);
    }
    return frames;
}

std::vector<Step> parts(int count, std::chrono::microseconds each) {
    return std::vector<Step>(static_cast<std::size_t>(count), {Work::Pixels, each});
}

// The frames that send are drawn beside frames that do not: under a shown screen a frame takes no step that would pass
// its budget by what the last step of that kind took, where before it took one more while any budget was left.
TEST(SendingPace, UnderAShownScreenNoStepPassesTheBudgetButAFramesFirst) {
    EXPECT_EQ(sendInFrames(true, 2ms, parts(6, 900us)), (std::vector{2, 2, 2}));
    EXPECT_EQ(sendInFrames(false, 2ms, parts(6, 900us)), (std::vector{3, 3})) << "the start's load, as before";
    EXPECT_EQ(sendInFrames(true, 2ms, parts(3, 3ms)), (std::vector{1, 1, 1})) << "one too long for any frame";
}

// Smaller copies are GL's passes, which wait for its drawing threads and cost far more than a part of a picture: each
// kind is judged by the last of its own, and a long step only begins a frame.
TEST(SendingPace, EachKindOfStepIsJudgedByItsOwnAndALongOneBeginsAFrame) {
    const std::vector<Step> steps = {
        {Work::SmallerCopies, 1500us}, {Work::Pixels, 100us},         {Work::Pixels, 100us},
        {Work::SmallerCopies, 1500us}, {Work::SmallerCopies, 1500us}, {Work::Pixels, 500us, true},
        {Work::Pixels, 100us},
    };
    EXPECT_EQ(sendInFrames(true, 2ms, steps), (std::vector{3, 1, 1, 2}));
}

// A share of the last drawing's time, within bounds: enough for a busy machine's passes, and never more than the
// fixed budget.
TEST(SendingPace, TheBudgetFollowsTheDrawingWithinBounds) {
    struct Case {
        std::chrono::microseconds drawing;
        std::chrono::microseconds budget;
    };
    for (const auto [drawing, budget] : {Case{0us, 2ms}, Case{5ms, 2ms}, Case{10ms, 3ms}, Case{30ms, 4ms}})
        EXPECT_EQ(SendingPace::budgetBeside(drawing, 4ms), budget) << drawing.count() << " us";
}

}  // namespace
}  // namespace brackmoor
