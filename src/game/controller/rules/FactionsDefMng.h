/*
 * Gives the nations fixed numbers for code that works with an index instead of a sku.
 */
#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/FactionDef.h"

namespace brackmoor {

/// The four nations.
class FactionsDefMng : public DefMng<FactionDef> {
public:
    using DefMng::DefMng;

    // The numbers run from 0 to 3 without a gap.
    static constexpr int FACTION_GERMANY = 0;
    static constexpr int FACTION_EEUU = 1;
    static constexpr int FACTION_RUSSIA = 2;
    static constexpr int FACTION_JAPAN = 3;
};

}  // namespace brackmoor
