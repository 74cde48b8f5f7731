/*
 * Finds a row by two unit counts at once, compared as one pair.
 */
#pragma once

#include <utility>

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/AIMovementDef.h"

namespace brackmoor {

/// The computer's table of move chances.
class AIMovementsDefMng : public DefMng<AIMovementDef> {
public:
    using DefMng::DefMng;

    DefRef<AIMovementDef> getMovementByUnitsAmounts(int aiUnits, int playerUnits) const {
        const auto amounts = [](const AIMovementDef& row) {
            return std::pair(row.getAIUnitsBFAmount(), row.getPlayerUnitsInBFAmount());
        };
        // The computer's count comes first on both sides. Both must match exactly, so a pair
        // without a row gives an empty reference.
        return findBy(amounts, std::pair(aiUnits, playerUnits));
    }
};

}  // namespace brackmoor
