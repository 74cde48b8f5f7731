#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace brackmoor {

class KDCard;
class UserBattleInfo;

/// What an ability acts on: a card, or the player of one side. Exactly one of the two is set.
struct AbilityTarget {
    AbilityTarget(Ref<KDCard> targetCard) : card(std::move(targetCard)) {}
    AbilityTarget(Ref<UserBattleInfo> targetSide) : side(std::move(targetSide)) {}

    Ref<KDCard> card;
    Ref<UserBattleInfo> side;
};

using AbilityTargets = std::vector<AbilityTarget>;

/// No list is not the same as an empty one: an order that acts on an empty list is used up, one without a list is not.
using OptionalTargets = std::optional<AbilityTargets>;

}  // namespace brackmoor
