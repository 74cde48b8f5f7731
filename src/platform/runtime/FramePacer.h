#pragma once

namespace brackmoor {

/// Turns the time that really passes into a number of fixed steps, whatever the display's rate.
class FramePacer {
public:
    /// After a longer stall the game drops the rest of the time instead of racing through it.
    static constexpr int MAX_STEPS = 15;

    int takeSteps(double elapsedSeconds);

private:
    double mFramesOwed = 0;
};

}  // namespace brackmoor
