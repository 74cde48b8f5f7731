#pragma once

#include <algorithm>

#include "game/model/board/card/KDUnit.h"

/// What the effects of abilities ask of the card that they act on, which need not be a unit.
namespace brackmoor::TargetCondition {

inline bool isInvulnerable(const Ref<KDCard>& card) {
    const auto unit = as<KDUnit>(card);
    return unit && unit->getInvulnerableTurns() > 0;
}

/// The most that healing can give. A unit raised above its full defense has nothing to heal.
inline int getWounds(const Ref<KDCard>& card) {
    const auto unit = as<KDUnit>(card);
    return unit ? std::max(0, unit->getUpdatedCompositeDefense() - unit->getDefense()) : 0;
}

}  // namespace brackmoor::TargetCondition
