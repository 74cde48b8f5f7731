#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/TurnScoreDef.h"

namespace brackmoor {

/// The bonuses for winning early.
class TurnScoresDefMng : public DefMng<TurnScoreDef> {
public:
    using DefMng::DefMng;

    /// The top row also serves every number above it; no turns left, or a gap in the table, earns nothing.
    DefRef<TurnScoreDef> getDefByTurnsLeft(int turnsLeft) const {
        if (turnsLeft == 0 || getAllDefs().empty()) return {};
        const int top = std::ranges::max_element(getAllDefs(), {}, &TurnScoreDef::getTurnsLeft)->getTurnsLeft();
        return findBy(&TurnScoreDef::getTurnsLeft, std::min(turnsLeft, std::max(top, 0)));
    }
};

}  // namespace brackmoor
