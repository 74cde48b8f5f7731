#pragma once

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/controller/server/WaitingFile.h"
#include "platform/core/Object.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

/// The records of what the player did that the operators read: packs bought, cards recycled, actions. Each is kept in
/// the storage folder from the moment it is made until the server has taken it, across runs of the game, and is sent
/// under a key that the game chose for it once: the server keeps one record a key, so a record sent again after a lost
/// answer, or repeated by the network, is still one record.
///
/// A record waits while the player is offline or logged in to another account than the one it was made for; it is sent
/// when the connection comes back and at a login. Only a few are on their way at once. While the server answers but
/// fails them, nothing more is sent until a pause is over, twice as long after each failure up to five minutes: a
/// backlog is not sent again whole at every failure.
class ActivityOutbox : public Object {
public:
    static constexpr double FIRST_PAUSE_MS = 5'000;
    static constexpr double LONGEST_PAUSE_MS = 300'000;
    static constexpr std::size_t MOST_ON_THE_WAY = 4;
    /// More are not kept, nor taken up from an earlier run: a device that never reaches the server would otherwise
    /// fill its storage. The oldest go first.
    static constexpr std::size_t MAX_WAITING = 500;

    /// Takes up the records that an earlier run left in `file` (see WaitingFile). An empty path keeps them in memory
    /// only.
    explicit ActivityOutbox(std::filesystem::path file);

    /// Keeps the record, stamped as the owner's, and sends it when it can.
    void add(const std::string& collection, nlohmann::json record);
    /// Sends the waiting records that are not on their way already.
    void sendWaiting();

    std::size_t countWaiting() const { return mWaiting.size(); }

    void dispose() override;

private:
    void onSent(const std::string& key, bool success);
    void pauseAfterFailure();
    void save() const;

    WaitingFile mFile;
    /// Oldest first: {"key", "account", "collection", "record"}.
    nlohmann::json mWaiting = nlohmann::json::array();
    std::set<std::string, std::less<>> mOnTheWay;  ///< by key
    Timers::Id mRetry = 0;                         ///< while set, the pause after a failure
    double mPauseMs = 0;                           ///< the last pause, none since a record was taken
};

}  // namespace brackmoor
