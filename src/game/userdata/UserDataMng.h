#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/controller/server/ServerRecords.h"
#include "game/controller/social/SocialNotification.h"
#include "game/userdata/UserData.h"
#include "platform/core/Callback.h"

namespace brackmoor {

class ProfileDatabase;
class Sprite;

/// Holds the owner's profile, saves it, and runs its clocks. Change the UserData first, then call the saver of what
/// changed. A save is all or nothing; one that fails is reported, to the player too, and the game goes on.
/// The variants differ in where the profile comes from and where else it goes.
class UserDataMng : public Object {
public:
    Ref<UserData> getOwnerUserData() const { return mOwnerUserData; }
    /// The opponent held, by default a copy of the owner. `fromServer` first takes the online opponent in its place,
    /// which is none until the backend has sent it.
    Ref<UserData> getOpponentUserData(bool fromServer = false);
    /// Makes the opponent a fresh copy of the owner, for two players on one device.
    void flushOwnerUserDataIntoOpponentUserData();

    /// The device's store, which the manager made at login takes over.
    Ref<ProfileDatabase> getDatabase() const { return mDatabase; }

    // Saving

    /// The whole profile.
    virtual void persistenceSaveData();
    /// The frontier that a save stores.
    virtual std::string getUpdatedCurrentLevelSku() const { return mOwnerUserData->getCurrentLevelSku(); }

    void updatePlayerExtId() { saveFields({"extId"}); }
    void updatePlayerName() { saveFields({"playerName"}); }
    void updateDate() { saveFields({"date"}); }
    void updateCurrentLevelSku() { saveFields({"currentLevelSku"}); }
    void updateGold() { saveFields({"gold"}); }
    void updateExp() { saveFields({"exp"}); }
    void updateCollection() { saveFields({"collection"}); }
    void updateDeckConfigs() { saveFields({"deck_00", "deck_01", "deck_02", "deck_03", "deck_04", "deck_05"}); }
    void updateSelectedDeckIndex() { saveFields({"selectedDeckIndex"}); }
    void updateSelectedDeckIndexPvP() { saveFields({"selectedDeckIndexPvP"}); }
    void updateDeckNames() { saveFields({"deckNames"}); }
    void updateFlags() { saveFields({"flags"}); }
    void updateBoosts() { saveFields({"boosts"}); }
    void updateLives() { saveFields({"lives"}); }
    void updateLostLiveTimeMS() { saveFields({"lostLiveTimeMS"}); }
    void updateDecksPurchasedAmount() { saveFields({"decksPurchasedAmount"}); }
    void updateElo() { saveFields({"elo"}); }
    void updateMatchesLost() { saveFields({"matchesLost"}); }
    void updateMatchesWon() { saveFields({"matchesWon"}); }
    void updateMatchesPlayed() { saveFields({"matchesPlayed"}); }
    void updateComicsRead() { saveFields({"comicsRead"}); }
    void updateHighestMapUnlockedIndex() { saveFields({"highestMapUnlockedIndex"}); }
    void updateAvailablePortraits() { saveFields({"availablePortraits"}); }
    void updateCurrentPortraitSku() { saveFields({"currentPortraitSku"}); }
    // Only the backend keeps these four.
    void updateNewCardsCollection() { saveFields({"newCardsCollection"}); }
    void updateFinishedLastCampaignTimestamp() { saveFields({"finishedLastCampaignTimeMs"}); }
    void updateDailyRewardTimeMS() { saveFields({"dailyRewardTimeMS"}); }
    void updateLastDailyRewardClaimedIndex() { saveFields({"lastDailyRewardClaimedIndex"}); }

    // Level scores

    /// Records a win; `timestamp` is its date as a text.
    virtual void updateLevelCompleted(const std::string& levelSku, int score, const std::string& timestamp);
    /// 0 for a level never won on this device.
    int getTopScoreByLevelSkuFromOfflineDB(const std::string& levelSku) const;
    /// Answers the device's best at once. The callback gets the best known anywhere, at most once.
    virtual int getTopScoreByLevelSku(const std::string& levelSku, const Callback<int>& onScore = {});
    // Only the backend knows these, so offline they are never answered. The tables are by account id.
    virtual void getFriendsTopScoreByLevelSku(const std::string& /*levelSku*/, const Callback<const ScoreTable&>&,
                                              const std::vector<std::string>& /*accountIds*/,
                                              bool /*includeOwner*/ = false) {}
    virtual void getFriendsLastLevelCompletedTimestamp(const Callback<const TimeTable&>&,
                                                       const std::vector<std::string>& /*accountIds*/) {}

    // Friends. Each social login lists them anew.

    using Friends = std::vector<Ref<UserData>>;
    enum FriendKind { FRIEND_PLAYING, FRIEND_NOT_PLAYING };

    /// Adds those not yet known, fetches the players' progress, and may end in a social popup.
    void fillFriendsList(const std::vector<SocialFriend>& friends);
    void purgeFriendsData();
    /// Fetches the progress of these playing friends, by default of all, and shows it on the current screen.
    void updateFriendsInfo(std::vector<std::string> extIds = {});
    /// Answers the backend accounts of these social ids; `onNobody` when there are none, or the search fails.
    void getFriendInfo(const std::vector<std::string>& extIds, const Callback<const nlohmann::json&>& onAccounts,
                       const Callback<>& onNobody = {});

    const Friends& getFriends(FriendKind kind = FRIEND_PLAYING) const {
        return kind == FRIEND_PLAYING ? mFriendsList : mFriendsListNotPlaying;
    }
    Ref<UserData> getFriendUserDataByExtId(std::string_view extId, FriendKind kind = FRIEND_PLAYING) const;
    Ref<UserData> getFriendUserDataByAccId(std::string_view accountId) const;
    /// Those whose frontier is that level.
    Friends getAllFriendsUserDataByLevel(int levelIndex) const;
    /// The playing friends' ratings, by social id.
    ScoreTable getFriendsELOCatalog() const;
    /// The friends who have had no life from the owner lately, the stuck ones first.
    std::vector<SocialNotification> createFriendsToSendLivesToVector();

    // Lives sent to and asked of friends lately. Lists of social ids are joined by commas.

    void updateLifeSent(std::string_view extIds);
    void updateLifeRequested(std::string_view extIds);
    std::set<std::string> getExtIdsThatReceivedLives();
    std::string getExtIdsThatReceivedLivesRequests();

    // Grants

    bool isDeckBought(int deckIndex) const;
    /// Opens every deck slot up to this index, or with -1 the next one.
    void userPurchasedDeck(int deckIndex = -1, bool announce = true);
    void userPurchasedBoost(std::string_view boostSku, int amount);
    bool checkIfCardIsNewCard(std::string_view cardSku) const;

    // Lives grow back by the device's clock.

    void onEnterFrame();
    /// The most lives that the owner can hold.
    int getDefaultLives() const { return mOwnerUserData->getMaxLives(); }
    /// "12:35"
    std::string getTimeLeftToGainLifeText() const;

    // The next map opens by the server's clock.

    /// The unlock popup's step of every frame: it is told the time left, and at last to unlock the map.
    void manageMapUnlockSystem(double unlockMinutes);
    /// None while the map is locked and its wait has not begun.
    std::optional<std::int64_t> getTimeLeftToUnlockMap(double unlockMinutes, std::int64_t serverMs) const;
    /// Opens the map of the frontier level, and saves.
    void onMapUnlockedPerformOperations();

    // Daily rewards fall due by the server's clock.

    static constexpr int DAYS_IN_STREAK = 7;

    bool hasToShowDailyRewards(std::int64_t serverMs) const;
    /// The day of the streak, from 1, that is on offer. A streak that has lapsed or is complete is reset.
    int settleDailyRewardDay(std::int64_t serverMs);
    /// Asks for the server's time, with a loading icon over the indicator, and then offers the day's reward.
    void openDailyRewardsPopup(Sprite& indicator);

protected:
    explicit UserDataMng(Ref<ProfileDatabase> database) : mDatabase(std::move(database)) {}

    void init() override { mOwnerUserData = load(); }

    /// Builds the owner's profile. Saves nothing.
    virtual Ref<UserData> load() = 0;

    /// What every saver of single fields comes to. The keys are those of ProfileRecord, and "date".
    virtual void saveFields(const std::vector<std::string>& keys);
    /// A write that fails is reported, and the player told that the progress is not saved.
    void writeToDevice(const std::function<void()>& write);

private:
    void onServerTimeForMapUnlock(const Date& serverTime);
    void onServerTimeForDailyRewards(const Date& serverTime);
    void onFriendsInfoACK(const nlohmann::json& accounts);
    void requestFriendsLastCompletedLevelTimestamp();
    void onFriendsTimestampsReceived(const TimeTable& lastWins);
    void checkOpenSocialPopups();

    Ref<ProfileDatabase> mDatabase;
    Ref<UserData> mOwnerUserData;
    Ref<UserData> mOpponentUserData;

    Friends mFriendsList;
    Friends mFriendsListNotPlaying;
    std::map<int, Friends> mFriendsListLevelsCatalog;
    /// For how many days each stuck friend has been stuck, by account id.
    std::map<std::string, int> mPotentialFriendsToSendLivesCatalog;
    bool mSocialPopupShown = false;

    std::int64_t mTimeLeftToGainLife = 0;
    /// On the device's clock: an ask that fails is never answered, so it is made again after a while.
    std::optional<std::int64_t> mServerTimeAskedMs;
    bool mWaitStartAsked = false;
    /// How far the server's clock is ahead of the device's.
    std::optional<std::int64_t> mServerClockOffset;
};

}  // namespace brackmoor
