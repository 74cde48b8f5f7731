/*
 * Adds up points for deeds during a battle and turns them, with hit points and turns, into a final
 * score. The static lookups translate a play, an upgrade or a kill into the index that trackAction
 * uses to find its points. startTracking sets the level and clears the sum, so it has to precede
 * the first tracked deed; the final terms read the engine's current turn and can be computed
 * repeatedly without changing anything.
 */
#include "game/controller/battle/ScoreMng.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/rules/GameModesDefMng.h"
#include "game/controller/rules/GameScoreDefMng.h"
#include "game/controller/rules/TurnScoresDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/LevelDef.h"
#include "game/userdata/UserBattleInfo.h"

namespace brackmoor {
namespace {

constexpr int POINTS_PER_HP = 100;
constexpr int HIGHEST_COST = 3;
constexpr int HIGHEST_TIER = 3;
constexpr std::array DEFAULT_STAR_THRESHOLDS{250, 1500, 2000};

bool isFromOneTo(int highest, int value) {
    return value >= 1 && value <= highest;
}

int divideOrZero(int dividend, int divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

}  // namespace

int ScoreMng::getOrderAction(int cost) {
    // Relies on the three order constants being consecutive: cost 2 gives 3 + 1 = 4,
    // PLAY_ORDER_COST_2.
    return isFromOneTo(HIGHEST_COST, cost) ? PLAY_ORDER_COST_1 + (cost - 1) : NO_ACTION;
}

int ScoreMng::getUpgradeAction(int tierBefore, int cost) {
    // The highest tier cannot be upgraded, so only tiers 1 and 2 pass. From tier 2 at cost 3 the
    // result is 9 + 2 = 11.
    if (!isFromOneTo(HIGHEST_TIER - 1, tierBefore) || !isFromOneTo(HIGHEST_COST, cost)) return NO_ACTION;
    return (tierBefore == 1 ? UPGRADE_TIER_1_COST_1 : UPGRADE_TIER_2_COST_1) + (cost - 1);
}

int ScoreMng::getDestroyAction(int tier, bool withAttachments) {
    switch (tier) {
        case 1: return withAttachments ? DESTROY_UNIT_TIER_1_WITH_ATTACHMENT : DESTROY_UNIT_TIER_1;
        case 2: return withAttachments ? DESTROY_UNIT_TIER_2_WITH_ATTACHMENT : DESTROY_UNIT_TIER_2;
        case 3: return withAttachments ? DESTROY_UNIT_TIER_3_WITH_ATTACHMENT : DESTROY_UNIT_TIER_3;
        default: return NO_ACTION;
    }
}

std::array<int, 3> ScoreMng::getStarThresholds(DefRef<LevelDef> level) {
    if (!level) return DEFAULT_STAR_THRESHOLDS;
    return {level->getMinScore(), level->getMedScore(), level->getMaxScore()};
}

void ScoreMng::startTracking(DefRef<LevelDef> level) {
    // Without a level the previous level and score stay as they are.
    if (!level) return;
    mLevelDef = level;
    mBattleScore = 0;
}

void ScoreMng::trackAction(int action) {
    // An index that has no record adds nothing.
    if (const auto deed = InstanceMng::getGameScoresDefMng()->getDefByIndex(action))
        mBattleScore += deed->getPointsAmount();
}

int ScoreMng::calculateFinalScore(bool won) const {
    return getPointsGainedByHPLeft(won) + getPointsGainedByCombat() + getPointsGainedByTurnsLeft(won);
}

// After a defeat, hit points count by the share of an average battle that the player lasted.
int ScoreMng::getPointsGainedByHPLeft(bool won) const {
    const auto engine = InstanceMng::getBattleEngine();
    if (!engine || !engine->getOwnerBattleInfo()) return 0;

    const int points = engine->getOwnerBattleInfo()->getHP() * POINTS_PER_HP;
    // With 12 hit points and an average of 10 turns, a win gives 1200, while a defeat on turn 6
    // gives 1200 * 5 / 10 = 600. Multiplying first keeps the integer division from losing the
    // fraction early.
    return won ? points : divideOrZero(points * (engine->getCurrentTurnId() - 1), getAverageTurns());
}

// Scaled to a battle of average length, so that dragging one out earns nothing.
int ScoreMng::getPointsGainedByCombat() const {
    const auto engine = InstanceMng::getBattleEngine();
    // A battle score of 900 with an average of 10 turns becomes 1800 on turn 5 but 600 on turn 15.
    // Without a level the average is 0, and so is this term.
    return engine ? divideOrZero(mBattleScore * getAverageTurns(), engine->getCurrentTurnId()) : 0;
}

int ScoreMng::getPointsGainedByTurnsLeft(bool won) const {
    const auto engine = InstanceMng::getBattleEngine();
    if (!won || !engine || !mLevelDef) return 0;

    // A win on turn 7 of an average 10 leaves 3. Later than average counts as 0 turns left, which
    // is still looked up and may have a bonus.
    const int turnsLeft = std::max(getAverageTurns() - engine->getCurrentTurnId(), 0);
    const auto bonus = InstanceMng::getTurnScoresDefMng()->getDefByTurnsLeft(turnsLeft);
    const auto mode = InstanceMng::getGameModesDefMng()->getDefBySku(mLevelDef->getGameModeSku());
    return bonus && mode ? bonus->getPointsAmountByGameModeIndex(mode->getIndex()) : 0;
}

int ScoreMng::getAverageTurns() const {
    return mLevelDef ? mLevelDef->getAverageTurns() : 0;
}

}  // namespace brackmoor
