#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/AbilityDef.h"

namespace brackmoor {

/// Every ability that a card can carry.
class AbilitiesDefMng : public DefMng<AbilityDef> {
public:
    using DefMng::DefMng;

    /// Seconds that an ability needs, beyond the usual, once its target has been chosen.
    static double getOnTargetSelectedExtraDelay(std::string_view keyName);
};

}  // namespace brackmoor
