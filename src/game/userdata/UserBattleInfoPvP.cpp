/*
 * Gives both sides of a PvP match a profile, so that the base class fills each pile from a deck.
 */
#include "game/userdata/UserBattleInfoPvP.h"

#include "game/InstanceMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"

namespace brackmoor {

UserBattleInfoPvP::UserBattleInfoPvP(bool isOwner, bool online)
    : UserBattleInfo(isOwner, BattleEngine::PVP_LEVEL_SKU,
                     isOwner ? InstanceMng::getUserDataMng()->getOwnerUserData()
                             : InstanceMng::getUserDataMng()->getOpponentUserData(online)) {}

// The base class calls this while it fills the pile, so the profile must exist by then.
int UserBattleInfoPvP::getDeckIndex() const {
    return getUserData()->getSelectedDeckIndexPvP();
}

}  // namespace brackmoor
