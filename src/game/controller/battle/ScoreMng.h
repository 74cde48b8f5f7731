#pragma once

#include <array>

#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class LevelDef;

/// Scores a campaign battle: points for the player's deeds while it runs, and at its end the level's final score, which
/// rewards a quick win with hit points to spare.
class ScoreMng : public Object {
public:
    // Deeds, as the game-score records index them.
    static constexpr int NO_ACTION = 0;
    static constexpr int PLAY_UNIT = 1;
    static constexpr int PLAY_ATTACHMENT = 2;
    static constexpr int PLAY_ORDER_COST_1 = 3;
    static constexpr int PLAY_ORDER_COST_2 = 4;
    static constexpr int PLAY_ORDER_COST_3 = 5;
    static constexpr int UPGRADE_TIER_1_COST_1 = 6;
    static constexpr int UPGRADE_TIER_1_COST_2 = 7;
    static constexpr int UPGRADE_TIER_1_COST_3 = 8;
    static constexpr int UPGRADE_TIER_2_COST_1 = 9;
    static constexpr int UPGRADE_TIER_2_COST_2 = 10;
    static constexpr int UPGRADE_TIER_2_COST_3 = 11;
    static constexpr int DESTROY_UNIT_TIER_1 = 12;
    static constexpr int DESTROY_UNIT_TIER_1_WITH_ATTACHMENT = 13;
    static constexpr int DESTROY_UNIT_TIER_2 = 14;
    static constexpr int DESTROY_UNIT_TIER_2_WITH_ATTACHMENT = 15;
    static constexpr int DESTROY_UNIT_TIER_3 = 16;
    static constexpr int DESTROY_UNIT_TIER_3_WITH_ATTACHMENT = 17;

    // The deed that something counts as; NO_ACTION for a cost or a tier that has none.
    static int getOrderAction(int cost);
    static int getUpgradeAction(int tierBefore, int cost);
    static int getDestroyAction(int tier, bool withAttachments);

    /// The scores that earn the first, second and third star. Each star is tested by itself.
    static std::array<int, 3> getStarThresholds(DefRef<LevelDef> level);

    void startTracking(DefRef<LevelDef> level);
    void trackAction(int action);
    int getBattleScore() const { return mBattleScore; }

    /// The sum of the three terms below. All are 0 outside a battle.
    int calculateFinalScore(bool won) const;
    int getPointsGainedByHPLeft(bool won) const;
    int getPointsGainedByCombat() const;
    int getPointsGainedByTurnsLeft(bool won) const;

private:
    int getAverageTurns() const;

    DefRef<LevelDef> mLevelDef;
    int mBattleScore = 0;
};

}  // namespace brackmoor
