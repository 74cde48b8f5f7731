#pragma once

#include "game/model/rules/CardDef.h"

namespace brackmoor {

/// An order. Its abilities are alternatives: the player picks one and pays the cost paired with it.
class ActionDef : public CardDef {
public:
    explicit ActionDef(const DefReader& reader);

    /// The costs as written, in the order of the abilities.
    const std::vector<std::string>& getUpgradeCosts() const { return mUpgradeCosts; }

    /// -1 for a variant that cannot be played, 0 for an ability that has no cost here.
    int getUpgradeCostByAbilitySku(std::string_view abilitySku) const;

private:
    std::vector<std::string> mUpgradeCosts;
};

}  // namespace brackmoor
