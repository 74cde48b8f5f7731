/*
 * Adds a search by key name to the inherited lookup by sku.
 */
#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/BoostDef.h"

namespace brackmoor {

/// Every boost.
class BoostsDefMng : public DefMng<BoostDef> {
public:
    using DefMng::DefMng;

    DefRef<BoostDef> getBoostDefByKeyname(std::string_view keyName) const {
        // Otherwise an empty name could match a boost that has none.
        if (keyName.empty()) return {};
        return findBy(&BoostDef::getKeyName, keyName);
    }
};

}  // namespace brackmoor
