#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What ServerConnection makes of the backend's records.

namespace brackmoor {

/// What the operators say of the game on this platform.
struct GameInfo {
    std::string version;  ///< the latest one
    bool updateRequired = false;
    bool pvpAvailable = false;
    std::string pvpUnavailableReason;
    int pvpTurnTime = 0;             ///< seconds
    int pvpOpponentWaitingTime = 0;  ///< seconds

    /// Whether the installed version is older than the latest.
    bool isAppOutdated() const;
};

/// Compares dotted versions part by part as numbers: 1.9 is older than 1.10.
bool isVersionOlder(std::string_view version, std::string_view than);

/// The operators' tuning of matchmaking. A value of 0 or -1 leaves the configuration's in force.
struct PvPServerConfig {
    double defaultELOOffset = 0;
    double eloIncreaseOffset = 0;
    double eloMaxOffset = 0;
    double eloIncreaseTimeRange = 0;
    bool showMatchesStats = false;
};

/// One player of the PvP league.
struct RankingRow {
    std::string accountId;
    std::string playerName;
    int elo = 0;
    int matchesPlayed = 0;
    int matchesWon = 0;
    int matchesLost = 0;
};

/// Best scores, by level sku or by account id.
using ScoreTable = std::map<std::string, int, std::less<>>;
/// Milliseconds since the epoch, by account id.
using TimeTable = std::map<std::string, std::int64_t, std::less<>>;

/// A friend's help towards opening the next map.
struct MapUnlockHelp {
    std::string id;
    std::string senderFBId;
    std::string senderName;
};

// The `type` of an offer or a gift.
inline constexpr int SHOP_RECORD_CARD = 0;
inline constexpr int SHOP_RECORD_PACK = 1;

struct OfferRecord {
    std::string sku;  ///< empty where the operators left it out
    int type = SHOP_RECORD_CARD;
    std::optional<int> startTime;  ///< hourly offers: the hour of the day
    int duration = 0;              ///< hourly offers: hours
};

struct OfferRecords {
    std::vector<OfferRecord> offers;
    std::int64_t serverTimeMs = 0;  ///< as given with the request
};

struct GiftRecord {
    std::string sku;
    int type = SHOP_RECORD_CARD;
    int amount = 0;
};

/// An error that nothing caught.
struct ErrorReport {
    int errId = 0;
    std::string stackTrace;
    std::string screenName;
    std::int64_t timeMS = 0;
    bool online = false;  ///< when it happened
};

}  // namespace brackmoor
