#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/controller/server/WaitingFile.h"
#include "platform/core/Callback.h"
#include "platform/core/Object.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

/// The units of gifts that the player has taken and not yet been given. Each is claimed under a key that the game chose
/// for it once; the server takes one unit a key, however often the claim comes, and keeps the keys of the claims it
/// has carried out. So a claim whose answer was lost is found carried out at the next read, and one that is sent again
/// takes nothing more: the player gets the unit once, whatever answers are lost.
///
/// A claim waits in the storage folder from the tap until the player has the unit, across tries and runs of the game.
/// While the server fails, it is tried again after a pause, twice as long each time up to a minute; while the player is
/// offline or logged in to another account, when the connection comes back or at a login.
class GiftClaims : public Object {
public:
    static constexpr double FIRST_PAUSE_MS = 1'500;
    static constexpr double LONGEST_PAUSE_MS = 60'000;

    /// An empty path keeps them in memory only.
    explicit GiftClaims(std::filesystem::path file);

    /// Claims one unit of the gift. `onTaken` grants it, once the server has taken it; where the claim outlives this
    /// run or the caller gives way, the unit is granted as a gift outside the shop is.
    void claim(const std::string& sku, const Callback<>& onTaken);
    /// Goes on with the claims that wait for the logged-in account.
    void resume();

    std::size_t countWaiting() const { return mWaiting.size(); }

    /// The list of a gifts record; an empty one where it holds none.
    static nlohmann::json giftsOf(const nlohmann::json& record);

    void dispose() override;

private:
    void pursue(const std::string& key);
    void onRead(const std::string& key, const nlohmann::json& records);
    void onFailure(const std::string& key);
    /// The claim is over: the unit was taken for it, or there is none to take.
    void settle(const std::string& key, bool taken);
    nlohmann::json::iterator find(const std::string& key);
    void save() const;

    WaitingFile mFile;
    /// Oldest first: {"key", "account", "sku", and once the gift has been read "type"}.
    nlohmann::json mWaiting = nlohmann::json::array();
    std::map<std::string, Callback<>, std::less<>> mGrants;  ///< by key, those of this run's callers
    std::set<std::string, std::less<>> mUnderWay;
    Timers::Id mRetry = 0;
    double mPauseMs = 0;
};

}  // namespace brackmoor
