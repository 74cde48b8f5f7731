#pragma once

#include <map>
#include <vector>

#include "platform/core/Ref.h"

namespace brackmoor {

class KDCard;
class KDCardSocket;
class UserBattleInfo;

/// A hand by hand slot, or a battlefield by battlefield id.
using CardMap = std::map<int, Ref<KDCard>>;
/// The sockets of a hand or of a battlefield, by socket index.
using SocketMap = std::map<int, Ref<KDCardSocket>>;

using Cards = std::vector<Ref<KDCard>>;
using Sockets = std::vector<Ref<KDCardSocket>>;
using Sides = std::vector<Ref<UserBattleInfo>>;

}  // namespace brackmoor
