// Runs the real game in real time and prints how soon it draws, how soon Play can be pressed, and what it costs in the
// background. It takes the game's own options:
//
//     build/bin/startup-bench --offline --scale 1 --storage /tmp/brackmoor-bench

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "game/MainGame.h"
#include "game/Root.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Desktop.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {
namespace {

constexpr double BACKGROUND_MS = 3000;

double wallSeconds() {
    static const auto launch = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - launch).count();
}

double processorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

class TimedGame : public MainGame {
protected:
    void init() override {
        MainGame::init();
        Runtime::get().addEventListener(Runtime::DRAW, this, &TimedGame::onDraw);
        Runtime::get().addEventListener(Event::ENTER_FRAME, this, &TimedGame::onFrame);
    }

private:
    void onDraw() {
        mSplashDrawn = getStage2D() && getStage2D()->getNumChildren() > 0;
        if (mSplashDrawn) Runtime::get().removeEventListener(Runtime::DRAW, this, &TimedGame::onDraw);
    }

    void onFrame() {
        if (std::exchange(mSplashDrawn, false)) fmt::print("splash shown      {:.3f} s\n", wallSeconds());
        if (!Root::mRootInitialized || !isGamePlayable()) return;

        fmt::print("title playable    {:.3f} s\n", wallSeconds());
        Runtime::get().removeEventListener(Event::ENTER_FRAME, this, &TimedGame::onFrame);
        Runtime::get().setActive(false);
        Timers::setTimeout(BACKGROUND_MS, [wall = wallSeconds(), processor = processorSeconds()] {
            const double share = (processorSeconds() - processor) / (wallSeconds() - wall);
            fmt::print("in the background {:.2f} % of a core\n", share * 100);
            Runtime::get().exit();
        });
    }

    bool mSplashDrawn = false;
};

}  // namespace
}  // namespace brackmoor

int main(int argc, char** argv) {
    using namespace brackmoor;
    wallSeconds();
    return runOnDesktop(argc, argv, [] { return make<TimedGame>(); });
}
