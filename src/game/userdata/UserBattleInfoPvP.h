#pragma once

#include "game/userdata/UserBattleInfo.h"

namespace brackmoor {

/// A side of a PvP match. Both sides have a profile, and play the deck that it has chosen for PvP.
class UserBattleInfoPvP : public UserBattleInfo {
public:
    UserBattleInfoPvP(bool isOwner, bool online);

protected:
    int getDeckIndex() const override;
};

}  // namespace brackmoor
