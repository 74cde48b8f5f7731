/*
 * Moves between a level's sku and its number, and finds a neighbour by counting one up or down and
 * building a sku again.
 */
#include "game/controller/rules/LevelDefMng.h"

#include "game/InstanceMng.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/NumberText.h"

namespace brackmoor {
namespace {

constexpr std::string_view LEVEL_PREFIX = "level_";

int indexOrCurrent(std::string_view sku) {
    if (sku.empty()) sku = InstanceMng::getUserDataMng()->getOwnerUserData()->getCurrentLevelSku();
    return LevelDefMng::getLevelIndexByLevelSku(sku);
}

}  // namespace

int LevelDefMng::getLevelIndexByLevelSku(std::string_view sku) {
    const auto underscore = sku.find('_');
    if (underscore == std::string_view::npos) return -1;
    sku.remove_prefix(underscore + 1);
    // A second underscore ends the number: `level_12_b` passes on `12`. Without one, `substr`
    // takes all that is left.
    return readInteger(sku.substr(0, sku.find('_')));
}

DefRef<LevelDef> LevelDefMng::getLevelDefByLevelIndex(int index) const {
    return getDefBySku(numberedSku(LEVEL_PREFIX, index));
}

std::string LevelDefMng::getNextLevelSku(std::string_view sku) {
    const int index = indexOrCurrent(sku);
    // Only -1 stops here, so the PvP level, with index 0, is followed by level 1.
    return index == -1 ? std::string() : numberedSku(LEVEL_PREFIX, index + 1);
}

std::string LevelDefMng::getPreviousLevelSku(std::string_view sku) {
    const int index = indexOrCurrent(sku);
    return index > 1 ? numberedSku(LEVEL_PREFIX, index - 1) : std::string();
}

bool LevelDefMng::isLastPlayableLevel(DefRef<LevelDef> level) const {
    // As the numbers have no gap, 61 records mean that level 60 is the last.
    const int campaignLevels = getDefsAmount() - 1;  // all but the PvP level
    return level && level->getLevelIndex() == campaignLevels;
}

}  // namespace brackmoor
