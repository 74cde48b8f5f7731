#pragma once

#include "drive/Json.h"
#include "platform/core/Ref.h"

namespace brackmoor {
class KDBattleScreen;
class KDCardSocket;
}  // namespace brackmoor

namespace brackmoor::drive {

/// The battle on screen: its turn, and each side with its hand, its pile and its two lanes. Null outside a battle.
Json describeBattle();

/// None for a place that the board does not have. A board of one row has only the support lane.
Ref<KDCardSocket> findSocket(const KDBattleScreen& screen, bool ofOwner, bool inSupportLane, int column);

}  // namespace brackmoor::drive
