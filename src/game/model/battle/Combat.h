#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace brackmoor {
class KDUnit;
class UserBattleInfo;
}  // namespace brackmoor

/// Who strikes whom, and how hard. These only answer; the engine deals the blows.
namespace brackmoor::Combat {

/// The side's units that can attack: column by column from the left, the attack lane before the support lane.
std::vector<Ref<KDUnit>> getAttackers(const UserBattleInfo& side);

/// None when the attack goes through to the player.
Ref<KDUnit> findTarget(KDUnit& attacker);

/// Artillery that fires from the support lane is not hit back.
bool isOutOfReach(KDUnit& attacker);

int getBlowDamage(KDUnit& hitter, KDUnit& receiver);
int getDirectDamage(KDUnit& attacker);

}  // namespace brackmoor::Combat
