#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/controller/server/ServerRecords.h"
#include "platform/core/Object.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

/// Sees that the backend comes to hold, for every level won on this device, a score as high as the device's best,
/// whatever failed on the way: what could not be sent while the server was away or failing is made up for when it is
/// back.
///
/// Other backend writes that fail are left to the next whole save; scores cannot be, since the map and the friends'
/// bars read them from the backend alone.
///
/// Each score is sent once. Making up reads the backend's records first; and what this run has sent for the account,
/// or is sending, is not sent again.
class LevelScoreMirror : public Object {
public:
    static constexpr double RETRY_MS = 20'000;

    /// A won level's record. Each win has one, even one below the best.
    void sendWin(const std::string& levelSku, int score, const std::string& timestamp);
    /// The device's best of one level, which the backend was found to lack.
    void sendBest(const std::string& levelSku, int score);

    /// Compares the device's best scores with the owner's records, and sends those that the backend lacks or holds
    /// lower. Without a session, or for a profile that is another user's, it does nothing.
    void catchUp();
    /// Catches up if something has failed since the last time.
    void catchUpIfBehind();

    void dispose() override;

private:
    void send(const std::string& levelSku, int score, const std::string& timestamp);
    void onSent(const std::string& accountId, const std::string& levelSku, int score, bool success);
    void onBackendRecords(const ScoreTable& local, const nlohmann::json& records);
    /// Whether this run has sent, or is sending, that score or a higher one of the level.
    bool isCovered(const std::string& levelSku, int score) const;
    void fallBehind();
    /// Forgets what was sent for another account.
    void followAccount();

    std::string mAccountId;                                          ///< whose records the two below are
    ScoreTable mAcknowledged;                                        ///< the best that the backend took, by level
    std::map<std::string, std::vector<int>, std::less<>> mOnTheWay;  ///< by level
    bool mBehind = false;
    Timers::Id mRetry = 0;
};

}  // namespace brackmoor
