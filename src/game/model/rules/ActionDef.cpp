/*
 * Prices an order's abilities by matching positions in two parallel lists.
 */
#include "game/model/rules/ActionDef.h"

#include "game/utils/NumberText.h"

namespace brackmoor {

ActionDef::ActionDef(const DefReader& reader) : CardDef(reader), mUpgradeCosts(reader.list("upgradeCosts")) {}

int ActionDef::getUpgradeCostByAbilitySku(std::string_view abilitySku) const {
    int cost = 0;
    for (std::size_t i = 0; i < getAbilities().size(); ++i) {
        // No early exit: a repeated sku takes its last position's cost, and a missing cost gives
        // 0.
        if (getAbilities()[i] == abilitySku) cost = i < mUpgradeCosts.size() ? readInteger(mUpgradeCosts[i]) : 0;
    }
    return cost;
}

}  // namespace brackmoor
