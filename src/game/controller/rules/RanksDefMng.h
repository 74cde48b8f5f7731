#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/RankDef.h"

namespace brackmoor {

/// The ranks, lowest first.
class RanksDefMng : public DefMng<RankDef> {
public:
    using DefMng::DefMng;

    DefRef<RankDef> getDefByIndex(int index) const { return findBy(&RankDef::getIndex, index); }

    /// The rank of a player whose next level to win is this one.
    DefRef<RankDef> getDefByCurrentLevel(int levelIndex) const {
        DefRef<RankDef> held;
        for (const RankDef& rank : getAllDefs()) {
            if (rank.getGainedOnLevel() > levelIndex) break;
            held = rank;
        }
        return held;
    }
};

}  // namespace brackmoor
