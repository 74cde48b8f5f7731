/*
 * Relates level numbers to maps by adding up how many levels each map holds.
 */
#include "game/controller/rules/MapsDefMng.h"

namespace brackmoor {

DefRef<MapDef> MapsDefMng::getMapDefByIndex(int mapIndex) const {
    if (mapIndex < 1) return {};
    return getDefBySku(numberedSku(MAP_PREFIX, mapIndex));
}

int MapsDefMng::getPreviousLevelsAmountByIndex(int mapIndex) const {
    int levels = 0;
    for (int index = 1; index < mapIndex; ++index) {
        if (const auto map = getMapDefByIndex(index)) levels += map->getLevelsAmount();
    }
    return levels;
}

int MapsDefMng::getMapIndexByLevelIndex(int levelIndex) const {
    if (levelIndex <= 0) return getLastMapIndex();
    int mapIndex = 0;
    int levels = 0;
    // The counter follows the text order of the skus, so that must also be the order of the maps.
    for (const MapDef& map : getAllDefs()) {
        ++mapIndex;
        levels += map.getLevelsAmount();
        if (levelIndex <= levels) break;
    }
    return mapIndex;
}

bool MapsDefMng::isFirstLevelOfMap(int levelIndex) const {
    int levels = 0;
    for (const MapDef& map : getAllDefs()) {
        levels += map.getLevelsAmount();
        // With maps of 10 and 12 levels, the sums are 10 and 22, so levels 1, 11 and 23 answer
        // true.
        if (levelIndex == 1 || levelIndex == levels + 1) return true;
    }
    return false;
}

}  // namespace brackmoor
