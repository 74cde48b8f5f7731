#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/MapDef.h"

namespace brackmoor {

/// The maps of the campaign, and which levels lie on which. Maps and levels both count from 1.
class MapsDefMng : public DefMng<MapDef> {
public:
    using DefMng::DefMng;

    static constexpr const char* MAP_PREFIX = "map_";

    DefRef<MapDef> getMapDefByIndex(int mapIndex) const;
    int getLastMapIndex() const { return getDefsAmount(); }
    /// The levels on all the maps before this one.
    int getPreviousLevelsAmountByIndex(int mapIndex) const;
    /// A level outside the campaign counts as on the last map.
    int getMapIndexByLevelIndex(int levelIndex) const;
    /// Also true for the level after the very last.
    bool isFirstLevelOfMap(int levelIndex) const;
};

}  // namespace brackmoor
