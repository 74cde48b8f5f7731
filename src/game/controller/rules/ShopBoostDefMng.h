/*
 * Looks up the boost definitions that DefMng holds: those flagged for the shop, or a single one by
 * key name.
 */
#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/ShopBoostDef.h"

namespace brackmoor {

/// The shop's offers of boosts.
class ShopBoostDefMng : public DefMng<ShopBoostDef> {
public:
    using DefMng::DefMng;

    DefList<ShopBoostDef> getBoostsToShowInShop() const { return filterBy(&ShopBoostDef::getShowInShop, true); }

    DefRef<ShopBoostDef> getShopBoostDefByKeyname(std::string_view keyName) const {
        // An empty name gives an empty reference without a lookup.
        if (keyName.empty()) return {};
        return findBy(&ShopBoostDef::getKeyName, keyName);
    }
};

}  // namespace brackmoor
