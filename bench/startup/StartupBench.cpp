// Runs the real game in real time and prints how soon it draws, how soon the title and then the map are drawn and Play
// can be pressed, and what it costs in the background. The title and the map are also given beyond the pause at the
// full percentage, which the start holds on purpose. The background's cost is measured once the game has settled there.
// It takes the game's own options, and `--frames` before them to print each frame from the start's load's completion to
// the title: when its drawing began, its steps and their time in the game and on the clock, how long the frame thread
// then waited before drawing (GL finishing the frame before, and the swap), the drawing's own time, and what GL's
// warm-up and the sending did in it:
//
//     build/bin/startup-bench [--frames] --offline --scale 1 --storage /tmp/brackmoor-bench

#include <chrono>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/MainGame.h"
#include "game/Root.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "platform/display/Stage.h"
#include "platform/display/render/GlWarmUp.h"
#include "platform/display/render/GpuImage.h"
#include "platform/runtime/Desktop.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {
namespace {

// The background is measured once the game has settled there: software GL's threads are then still drawing the last
// frame asked for in front (40 to 50 ms of processor time on the map), which is the foreground's cost, not the
// background's, and several times the background's own over 3 s. That first part is printed apart.
constexpr double SETTLING_MS = 500;
constexpr double BACKGROUND_MS = 3000;

double wallSeconds() {
    static const auto launch = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - launch).count();
}

double processorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double toMs(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The frames of the pause and the title's opening, for `--frames`: a line each, once its drawing is over.
class FrameLog {
public:
    static inline bool smOn = false;

    // ENTER_FRAME comes at the end of each step.
    void onStep() {
        if (mDrawBegun > 0) print();
        ++mSteps;
        mLastStep = wallSeconds();
    }

    void onDraw() {
        mDrawBegun = wallSeconds();
        mPieces = GlWarmUp::countDone();
        mSendingSteps = GpuImage::getSendingStepCount();
        mCopySteps = GpuImage::getSmallerCopyStepCount();
    }

    void end() {
        mDrawBegun = 0;
        mSteps = 0;
    }

private:
    void print() {
        const double drawMs = toMs(Runtime::get().getLastDrawTime());
        fmt::print(
            "  frame at {:6.1f} ms: swap and {:2} steps {:5.1f} ms, waited for GL {:5.1f} ms, drew {:5.1f} ms "
            "(warm-up pieces {:2}, sending steps {:2}, smaller copy steps {:2})\n",
            mDrawBegun * 1000, mSteps, (mLastStep - mDrawEnded) * 1000, (mDrawBegun - mLastStep) * 1000, drawMs,
            GlWarmUp::countDone() - mPieces, GpuImage::getSendingStepCount() - mSendingSteps,
            GpuImage::getSmallerCopyStepCount() - mCopySteps);
        mDrawEnded = mDrawBegun + drawMs / 1000;
        mDrawBegun = 0;
        mSteps = 0;
    }

    double mDrawBegun = 0;
    double mDrawEnded = 0;
    double mLastStep = 0;
    int mSteps = 0;
    std::size_t mPieces = 0;
    long mSendingSteps = 0;
    long mCopySteps = 0;
};

class TimedGame : public MainGame {
protected:
    void init() override {
        MainGame::init();
        Runtime::get().addEventListener(Runtime::DRAW, this, &TimedGame::onDraw);
        Runtime::get().addEventListener(Event::ENTER_FRAME, this, &TimedGame::onFrame);
    }

private:
    enum class Drawn { Now, Reported };

    static bool isShown(std::string_view screenName) {
        const auto screen = InstanceMng::getCurrentScreen();
        return screen && screen->getScreenName() == screenName && screen->isFullyLoaded();
    }

    // A frame counts once it has been drawn, which is when the next one begins.
    void onDraw() {
        if (!mSplashDrawn && getStage2D() && getStage2D()->getNumChildren() > 0) mSplashDrawn = Drawn::Now;
        // The start's load is the first; the full percentage shows from the frame after it completes.
        const bool loading = Root::assets() && Root::assets()->isLoading();
        if (!mStartupLoadSeen) mStartupLoadSeen = loading;
        if (!mFullPercentageDrawn && mStartupLoadSeen && !loading) mFullPercentageDrawn = Drawn::Now;
        if (!mTitleDrawn && isShown("menuScreen")) mTitleDrawn = Drawn::Now;
        if (!mMapDrawn && isShown("mapScreen")) mMapDrawn = Drawn::Now;
        if (isLogging()) mLog.onDraw();
    }

    // From the splash's first frame to the title's.
    bool isLogging() const { return FrameLog::smOn && mSplashDrawn && mTitleDrawn != Drawn::Reported; }

    static void report(std::optional<Drawn>& drawn, std::string_view line, std::string_view beyondPause = {}) {
        if (drawn != Drawn::Now) return;
        drawn = Drawn::Reported;
        const double seconds = wallSeconds();
        fmt::print("{} {:.3f} s\n", line, seconds);
        if (!beyondPause.empty()) fmt::print("{} {:.3f} s\n", beyondPause, seconds - Root::STARTUP_HOLD_SECONDS);
    }

    void onFrame() {
        if (isLogging()) mLog.onStep();
        report(mSplashDrawn, "splash shown     ");
        if (mFullPercentageDrawn == Drawn::Now) mFullPercentageSeconds = wallSeconds();
        report(mFullPercentageDrawn, "full percentage  ");
        // How long the full percentage really shows, the title's opening with it: the game's time makes up for a long
        // frame in steps taken at once.
        if (mTitleDrawn == Drawn::Now)
            fmt::print("full to title     {:.3f} s\n", wallSeconds() - mFullPercentageSeconds);
        report(mTitleDrawn, "title drawn      ", "title beyond the pause");
        if (mTitleDrawn == Drawn::Reported) mLog.end();
        report(mMapDrawn, "map drawn        ", "map beyond the pause  ");
        if (!Root::mRootInitialized || !isGamePlayable()) return;
        if (!mTitlePlayable) {
            mTitlePlayable = true;
            fmt::print("title playable    {:.3f} s\n", wallSeconds());
        }
        // As Play does, once the title has been seen; a switch is dropped while anything loads, so it is asked for
        // until it happens.
        if (mTitleDrawn != Drawn::Reported) return;
        if (const auto screen = InstanceMng::getCurrentScreen(); screen->getScreenName() != "mapScreen")
            return screen->dispatchEventWith(Navigation::GO_TO_MAP, true);
        if (mMapDrawn != Drawn::Reported) return;

        Runtime::get().removeEventListener(Event::ENTER_FRAME, this, &TimedGame::onFrame);
        Runtime::get().removeEventListener(Runtime::DRAW, this, &TimedGame::onDraw);
        Runtime::get().setActive(false);
        Timers::setTimeout(SETTLING_MS, [wall = wallSeconds(), processor = processorSeconds()] {
            fmt::print("settling into the background {:.1f} ms of processor in {:.0f} ms\n",
                       (processorSeconds() - processor) * 1000, (wallSeconds() - wall) * 1000);
            Timers::setTimeout(BACKGROUND_MS, [wall = wallSeconds(), processor = processorSeconds()] {
                const double share = (processorSeconds() - processor) / (wallSeconds() - wall);
                fmt::print("in the background {:.2f} % of a core\n", share * 100);
                Runtime::get().exit();
            });
        });
    }

    std::optional<Drawn> mSplashDrawn;
    std::optional<Drawn> mFullPercentageDrawn;
    bool mStartupLoadSeen = false;
    double mFullPercentageSeconds = 0;
    std::optional<Drawn> mTitleDrawn;
    std::optional<Drawn> mMapDrawn;
    bool mTitlePlayable = false;
    FrameLog mLog;
};

}  // namespace
}  // namespace brackmoor

int main(int argc, char** argv) {
    using namespace brackmoor;
    wallSeconds();
    std::vector<char*> arguments(argv, argv + argc);
    if (arguments.size() > 1 && std::string_view(arguments[1]) == "--frames") {
        FrameLog::smOn = true;
        arguments.erase(arguments.begin() + 1);
    }
    return runOnDesktop(static_cast<int>(arguments.size()), arguments.data(), [] { return make<TimedGame>(); });
}
