/*
 * Adds a lookup by index to the inherited one by sku.
 */
#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/PortraitDef.h"

namespace brackmoor {

/// The portrait frames.
class PortraitsDefMng : public DefMng<PortraitDef> {
public:
    using DefMng::DefMng;

    // Empty when no portrait has this index.
    DefRef<PortraitDef> getDefByIndex(int index) const { return findBy(&PortraitDef::getIndex, index); }
};

}  // namespace brackmoor
