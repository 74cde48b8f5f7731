#pragma once

#include <vector>

#include "game/model/board/ability/AbilityTarget.h"

namespace brackmoor {

class AIMovementDef;
class Ability;
class KDCardSocket;

enum class AIMove { Unit, Attachment, Action, UpgradeUnit };

/// The computer's decisions that need no knowledge of the turn.
namespace AIChoices {

inline constexpr int CHANCE_SLOTS = 100;

/// Orders, attachments and promotions fill the slots from 0 up, each by its chance rounded up. The rest are units.
AIMove getMoveInSlot(const AIMovementDef& chances, int slot);

/// Any one of the most valuable cards; none of none.
Ref<KDCard> pickMostValuable(std::vector<Ref<KDCard>> cards);

/// Cards or a player, by a toss when both are offered. Of cards it takes the most valuable, or all of them for an
/// ability that hits several. The list is empty when nothing fits.
AbilityTargets pickTargets(const Ref<Ability>& ability, const std::vector<Ref<KDCardSocket>>& sockets,
                           const std::vector<Ref<UserBattleInfo>>& sides);

}  // namespace AIChoices
}  // namespace brackmoor
