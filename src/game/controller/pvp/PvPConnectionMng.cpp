/*
 * Holds the queue and match state of PvP, takes the rating search window from the configuration,
 * and works out how much time is left.
 */
#include "game/controller/pvp/PvPConnectionMng.h"

#include "game/config/Config.h"
#include "game/utils/TimerUtil.h"

namespace brackmoor {

void PvPConnectionMng::resetQueueState() {
    smUserInPvPQueue = false;
    smUserSettingUpForMatch = false;
    smOpponentReadyToPlay = false;
    smUserInPvPBattle = false;
    smPlayingAgainstFBFriend = false;
    smNotificationTurnId = -1;
    smRequestPvPTime = false;
    smELOExpirationTime = 0;
}

void PvPConnectionMng::loadRatingWindow() {
    const auto config = Config::getConfig();
    smEloOffset = config->getELODefaultOffset();
    smEloIncreasingOffset = config->getELOIncreasingOffset();
    smEloMaxOffset = config->getELOMaxOffset();
}

std::int64_t PvPConnectionMng::getPvPEloTimeLeft() {
    // Negative once the time has passed, and also after resetQueueState, which sets the expiration
    // to 0.
    return smELOExpirationTime - TimerUtil::currentTimeMillis();
}

std::string PvPConnectionMng::getTimeTextLeft(bool secondsOnly, std::int64_t extraMs) {
    // Extra time brings the end closer: expiring at 10000, at time 4000 with 1000 extra, leaves
    // 5000 ms. The result is also stored for later readers.
    smExpirationTimeLeft = smExpirationTime - (TimerUtil::currentTimeMillis() + extraMs);
    TimerUtil::TimeUnits units{.second = ""};
    if (!secondsOnly) units.minute = ":";
    return TimerUtil::getTimeTextFromMs(smExpirationTimeLeft, units);
}

}  // namespace brackmoor
