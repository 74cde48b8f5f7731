#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/LevelDef.h"

namespace brackmoor {

/// The levels of the campaign, numbered from 1 without a gap, and the one PvP level.
class LevelDefMng : public DefMng<LevelDef> {
public:
    using DefMng::DefMng;

    /// 0 for the PvP level, -1 for a sku that has no number part.
    static int getLevelIndexByLevelSku(std::string_view sku);
    DefRef<LevelDef> getLevelDefByLevelIndex(int index) const;

    /// The empty sku stands for the owner's current level. The answer need not name a record.
    static std::string getNextLevelSku(std::string_view sku = {});
    /// The empty sku stands for the owner's current level. Empty before the first level.
    static std::string getPreviousLevelSku(std::string_view sku = {});

    bool isLastPlayableLevel(DefRef<LevelDef> level) const;
};

}  // namespace brackmoor
