#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/userdata/UserDataMng.h"

namespace brackmoor {

/// The manager that each login makes. Its owner is the account's profile merged with the one played until then, and
/// every save goes to the device and to the backend. A backend write that fails is not retried: the next whole save
/// makes up for it, and LevelScoreMirror for a level score.
class UserDataMngOnline : public UserDataMng {
public:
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

protected:
    Ref<UserData> load() override;
    void saveFields(const std::vector<std::string>& keys) override;

private:
    bool isOwnersAccountOpen() const;
    void updateUserInfoOnServer();

    /// The owner of the manager before this one. Only read.
    Ref<const UserData> mOfflineUserData;
};

}  // namespace brackmoor
