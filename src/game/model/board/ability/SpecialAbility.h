#pragma once

#include "game/model/board/ability/Ability.h"

namespace brackmoor {

/// An ability whose key name selects its effect. Keys without an effect of their own, the passive ones among them,
/// behave as a plain ability.
class SpecialAbility : public Ability {
public:
    using Ability::Ability;

    void performAbilityOperations(const OptionalTargets& targets) override;
};

}  // namespace brackmoor
