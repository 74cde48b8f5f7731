// The three clocks of UserDataMng: lives, the wait for the next map, and daily rewards.

#include <algorithm>
#include <utility>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/rules/DailyRewardsDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/TimerUtil.h"
#include "game/view/popups/social/PopupUnlockMap.h"

namespace brackmoor {
namespace {

// As long as a request waits for its answer.
constexpr std::int64_t SERVER_TIME_ASKED_AGAIN_MS = 10'000;

/// The moment that lies so many reward days after the first claim of the owner's streak.
std::int64_t streakTime(const UserData& owner, int days) {
    // Counts from the first claim, not the latest, so claiming late does not move the later days.
    // With 24 hours between rewards, 2 days means 48 hours after that claim.
    return owner.getDailyRewardTimeMS() + days * Config::getConfig()->getDailyRewardTimeBetweenRewards();
}

}  // namespace

// Works from the stored time, not by counting frames, so lives also grow back while the game is
// closed. With a period of 30 minutes, 65 minutes away give 2 lives.
void UserDataMng::onEnterFrame() {
    UserData& owner = *mOwnerUserData;
    const int maxLives = getDefaultLives();
    if (!Config::smLivesSystemEnabled || owner.getLives() == maxLives) return;

    const std::int64_t now = TimerUtil::currentTimeMillis();
    const std::int64_t period = TimerUtil::minToMs(Config::getConfig()->getLifeRegenTime());
    const std::int64_t elapsed = now - owner.getLostLifeTimeMS();
    mTimeLeftToGainLife = period - elapsed;
    // The division below yields at least 1, because a whole period has passed by then.
    if (elapsed <= period) return;

    // The cap is applied in 64 bits, before the cast, so a very long absence cannot overflow the
    // int.
    owner.playerGainLife(static_cast<int>(std::min<std::int64_t>(elapsed / period, maxLives)), false);
    if (owner.getLives() != maxLives) owner.setLostLifeTimeMS(now);  // the part of a period already run is dropped
    // Lives and their clock go into one save, so that the same period is not paid out again after
    // a restart.
    saveFields({"lives", "lostLiveTimeMS"});
}

// Shows what onEnterFrame last computed, which stands still while the lives are full.
std::string UserDataMng::getTimeLeftToGainLifeText() const {
    return TimerUtil::getTimeTextFromMs(mTimeLeftToGainLife, {.minute = ":", .second = ""});
}

// Asks for the server's time once it is needed, and after the answer counts on the device's clock
// plus the offset, with no further requests. Until then each frame ends early.
void UserDataMng::manageMapUnlockSystem(double unlockMinutes) {
    if (!ServerClock::isAvailable()) return;
    if (!mServerClockOffset) {
        const std::int64_t now = TimerUtil::currentTimeMillis();
        // Being called every frame, this would otherwise send a request each time. A pending ask
        // blocks new ones for 10 seconds.
        if (!mServerTimeAskedMs || now - *mServerTimeAskedMs >= SERVER_TIME_ASKED_AGAIN_MS) {
            mServerTimeAskedMs = now;
            ServerClock::request({this, &UserDataMng::onServerTimeForMapUnlock});
        }
        return;
    }

    const auto timeLeft = getTimeLeftToUnlockMap(unlockMinutes, TimerUtil::currentTimeMillis() + *mServerClockOffset);
    if (!timeLeft) {
        // The map before was won offline: the full wait begins now.
        if (!std::exchange(mWaitStartAsked, true)) mOwnerUserData->updateFinishedLastCampaignTimestamp();
        return;
    }
    // Another popup, or none, may be open; the wait then runs on unseen. A time left of exactly 0
    // already unlocks.
    if (const auto popup = as<PopupUnlockMap>(InstanceMng::getPopupMng()->getPopupShown())) {
        *timeLeft > 0 ? popup->updateTimeLeft(*timeLeft) : popup->onMapUnlockedPerformOps();
    }
}

void UserDataMng::onServerTimeForMapUnlock(const Date& serverTime) {
    // If the server reads 12:00:05 when the device reads 12:00:00, the offset is 5000, and a
    // device time of 12:01:00 later counts as 12:01:05.
    mServerClockOffset = serverTime.getTime() - TimerUtil::currentTimeMillis();
}

// A start of 0 means that none is recorded. With a start, the result turns negative once the wait
// is over: for 60 minutes, 45 elapsed give 900000 and 61 give -60000. With neither a start nor a
// wait pending, 0 means that the map can open now.
std::optional<std::int64_t> UserDataMng::getTimeLeftToUnlockMap(double unlockMinutes, std::int64_t serverMs) const {
    const std::int64_t start = mOwnerUserData->getFinishedLastCampaignTimestamp();
    if (start != 0) return start + TimerUtil::minToMs(unlockMinutes) - serverMs;
    if (mOwnerUserData->isWaitingForMapToUnlock()) return std::nullopt;
    return 0;
}

void UserDataMng::onMapUnlockedPerformOperations() {
    UserData& owner = *mOwnerUserData;
    const auto map = InstanceMng::getMapsDefMng()->getMapDefByIndex(owner.getCurrentMapIndex());
    owner.setHighestMapUnlockedIndex(owner.getCurrentMapIndex(), false);
    owner.setFinishedLastcampaignTimestamp(0, false);
    owner.removeComicRead(map->getSku(), false);  // so that it plays when the map is entered
    // Lets the wait for the next map ask for its own start.
    mWaitStartAsked = false;

    if (ServerConnection::isOnline()) {
        InstanceMng::getServerConnection()->removeMapUnlockHelps();
        InstanceMng::getServerConnection()->removeMapUnlockHelpNotifications();
    }
    // Comes last, so that one save takes in all the changes above.
    persistenceSaveData();
}

// Due at once if nothing was ever claimed, otherwise strictly after the claimed number of reward
// days. With 2 claimed and 24 hours between rewards, that is past 48 hours from the first claim.
bool UserDataMng::hasToShowDailyRewards(std::int64_t serverMs) const {
    const UserData& owner = *mOwnerUserData;
    return owner.getDailyRewardTimeMS() == 0 || serverMs > streakTime(owner, owner.getLastDailyRewardClaimedIndex());
}

// Does not check that a reward is due. With 2 days claimed and 24 hours between rewards, day 3
// stays on offer up to and including 72 hours after the first claim; later, the streak restarts at
// day 1.
int UserDataMng::settleDailyRewardDay(std::int64_t serverMs) {
    UserData& owner = *mOwnerUserData;
    const int claimed = owner.getLastDailyRewardClaimedIndex();
    const bool streakGoesOn =
        owner.getDailyRewardTimeMS() != 0 && claimed < DAYS_IN_STREAK && serverMs <= streakTime(owner, claimed + 1);
    if (streakGoesOn) return claimed + 1;

    if (claimed != 0) {
        owner.setLastDailyRewardClaimedIndex(0);
        updateLastDailyRewardClaimedIndex();
    }
    return 1;
}

void UserDataMng::openDailyRewardsPopup(Sprite& indicator) {
    if (!ServerClock::isAvailable()) return;
    InstanceMng::getCurrentScreen()->showLoadingIcon(true, false, HAlign::Center, VAlign::Center, {}, indicator);
    ServerClock::request({this, &UserDataMng::onServerTimeForDailyRewards});
}

void UserDataMng::onServerTimeForDailyRewards(const Date& serverTime) {
    // An answer that arrives during loading is dropped before the streak is settled, so nothing is
    // reset or shown.
    if (Root::assets()->isLoading()) return;
    InstanceMng::getCurrentScreen()->showLoadingIcon(false, false);
    const int day = settleDailyRewardDay(serverTime.getTime());
    InstanceMng::getPopupMng()->openDailyRewardsPopup(InstanceMng::getDailyRewardsDefMng()->getDefByDay(day));
}

}  // namespace brackmoor
