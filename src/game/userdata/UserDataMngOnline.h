#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/userdata/Delivered.h"
#include "game/userdata/LaidFrom.h"
#include "game/userdata/UserDataMng.h"
#include "platform/backend/Backend.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

/// The manager that each login makes. Its owner is the account's profile merged with the one played until then, and
/// every save goes to the device and to the backend.
///
/// Each backend write of the profile is built on the revision of the account that the game last heard of, and lands
/// only on top of it. One that was refused because the account was written elsewhere since takes in what was written
/// there, as a login does, and the whole profile is written again. One that failed is written again as a whole, when
/// the connection comes back, at the next login, and every while that the server answers but fails. One whole write is
/// on its way at a time, and a save meanwhile only asks for the newest profile to follow it. LevelScoreMirror does the
/// same for level scores.
class UserDataMngOnline : public UserDataMng {
public:
    static constexpr double RETRY_MS = 20'000;
    /// How many refusals in a row whose account cannot be taken in are answered by writing again at once; after them
    /// the server is written to again as one that fails is.
    static constexpr int MOST_WRITES_AFTER_UNREAD = 3;

    /// Takes over from `previous`. The backend client must have fetched the own account.
    explicit UserDataMngOnline(const UserDataMng& previous);

    /// The keys that the backend keeps of a profile.
    static nlohmann::json buildBackendProfile(const UserData& owner);

    /// Whether the profile played before the login belonged to another user of the social network.
    bool isDifferentUser() const;

    void persistenceSaveData() override;
    /// A save never moves the stored frontier back, not even behind what another device has reached.
    std::string getUpdatedCurrentLevelSku() const override;

    void updateLevelCompleted(const std::string& levelSku, int score, const std::string& timestamp) override;
    int getTopScoreByLevelSku(const std::string& levelSku, const Callback<int>& onScore = {}) override;
    void getFriendsTopScoreByLevelSku(const std::string& levelSku, const Callback<const ScoreTable&>& onScores,
                                      const std::vector<std::string>& accountIds, bool includeOwner = false) override;
    void getFriendsLastLevelCompletedTimestamp(const Callback<const TimeTable&>& onTimes,
                                               const std::vector<std::string>& accountIds) override;

    void dispose() override;

protected:
    Ref<UserData> load() override;
    void saveFields(const std::vector<std::string>& keys) override;

private:
    bool isOwnersAccountOpen() const;
    void updateUserInfoOnServer();
    /// `keys` of a write of some keys; empty for a whole write.
    void onProfileWritten(const std::string& keys, Backend::ProfileWrite end);
    /// Adds to the owner what another device has written to the account since the profile that this one's write was
    /// built on.
    void takeInWritesElsewhere();
    /// Where this device's history may have been put back (`heardState` being the last state of it that the device
    /// heard, and `heard` that profile), as it was where it `laysOver` the copy, or its profile is still to be laid
    /// from a state of it: the profile to measure the account against, which is `otherwise` unless another device laid
    /// its own over a copy, and the record to lay with.
    nlohmann::json measureOverTheCopy(const nlohmann::json& heard, const LaidFrom& heardState,
                                      const nlohmann::json& heardListed, const nlohmann::json& account,
                                      nlohmann::json otherwise, bool laysOver);
    void fallBehind();
    /// What the server was last heard to hold, and the writes on their way, into profile.db.
    void recordDelivered();
    /// Keeps a write that is to leave, with what it would make of the profile, and answers its id.
    std::string keepOnTheDevice(const nlohmann::json& made);

    Delivered mDelivered;
    /// Where the profile is to be laid from over an account put back, until the account holds that: written with each
    /// whole write meanwhile.
    std::optional<LaidFrom> mLaidFrom;

    bool mWriting = false;  ///< a whole write is on its way
    bool mAgain = false;    ///< the profile has been saved since that write left
    Timers::Id mRetry = 0;
    int mUnreadRunning = 0;  ///< refusals in a row whose account could not be taken in

    /// The owner of the manager before this one. Only read.
    Ref<const UserData> mOfflineUserData;
};

}  // namespace brackmoor
