// Has the driver's player fight levels from all over the campaign, undrawn, and prints how much faster than real time
// the battles run and how long the computer takes over a move. Times are the processor's.
//
//     build/bin/computer-bench

#include <algorithm>
#include <ctime>
#include <vector>

#include <fmt/format.h>

#include "drive/Autoplay.h"
#include "drive/Battles.h"
#include "drive/Driver.h"
#include "game/InstanceMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/Def.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

constexpr int LEVEL_STRIDE = 6;
constexpr int LAST_LEVEL = 120;

double processorMs() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

bool isComputerMoving(const BattleEngine& engine) {
    return engine.getPlayersStateId() == BattleEngine::STATE_OPPONENT_MOVING_CARDS;
}

/// Times each frame in which the computer spends action points: the decision, the move and all else in that frame.
/// Its other decisions (an order taken up, moves that find nothing, the hand-back) spend none, so the worst of all the
/// frames of its moves bounds them too.
void watchComputersTurn(drive::Driver& driver, const BattleEngine& engine, std::vector<double>& moveMs,
                        double& worstMovingFrameMs) {
    while (!engine.isBattleOver() && !engine.canPerformUIActions()) {
        const int points = engine.getOpponentBattleInfo()->getActionPointsLeft();
        const bool movingBefore = isComputerMoving(engine);
        const double start = processorMs();
        driver.step();
        const double frameMs = processorMs() - start;
        if (engine.getOpponentBattleInfo()->getActionPointsLeft() < points) moveMs.push_back(frameMs);
        if (movingBefore || isComputerMoving(engine)) worstMovingFrameMs = std::max(worstMovingFrameMs, frameMs);
    }
}

// The game does not switch screens under a popup, and a defeat opens one at once.
void leaveBattle(drive::Driver& driver) {
    const auto popups = InstanceMng::getPopupMng();
    driver.until([&] { return !popups->isPopupLoading(); });
    popups->closePopupShown();
    as<KDBattleScreen>(InstanceMng::getCurrentScreen())->showMap();
    driver.until("mapScreen");
}

void run() {
    drive::Driver driver;
    std::vector<double> moveMs;
    double worstMovingFrameMs = 0;
    double spentMs = 0;
    std::int64_t frames = 0;
    for (int level = LEVEL_STRIDE; level <= LAST_LEVEL; level += LEVEL_STRIDE) {
        drive::enterBattle(driver, numberedSku("level_", level));
        spentMs -= processorMs();
        frames -= driver.getFrame();
        for (const auto engine = InstanceMng::getBattleEngine(); !engine->isBattleOver();) {
            drive::autoplayTurn(driver);
            watchComputersTurn(driver, *engine, moveMs, worstMovingFrameMs);
        }
        spentMs += processorMs();
        frames += driver.getFrame();
        leaveBattle(driver);
    }

    std::ranges::sort(moveMs);
    const double playedMs = 1000.0 * static_cast<double>(frames) / Runtime::FRAMES_PER_SECOND;
    fmt::print("battles           {:.0f} times real time, the player's thinking included\n", playedMs / spentMs);
    fmt::print("computer's move   median {:.3f} ms, 99% {:.3f} ms, worst {:.3f} ms of {}\n", moveMs[moveMs.size() / 2],
               moveMs[moveMs.size() * 99 / 100], moveMs.back(), moveMs.size());
    fmt::print("computer's turn   worst frame of its moves {:.3f} ms\n", worstMovingFrameMs);
}

}  // namespace
}  // namespace brackmoor

int main() {
    brackmoor::run();
}
