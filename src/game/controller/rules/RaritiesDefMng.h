#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/RarityDef.h"

namespace brackmoor {

/// The four rarities.
class RaritiesDefMng : public DefMng<RarityDef> {
public:
    using DefMng::DefMng;

    /// The bitmap font of texts that take the colour of a rarity.
    static std::string getFontNameByIndex(int index);
};

}  // namespace brackmoor
