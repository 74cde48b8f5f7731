#pragma once

#include <string>

#include "server/storage/Storage.h"

namespace brackmoor::server {

/// What whoever runs the server may do. It works on the data itself, also while the server is up; no request reaches
/// it. Each change answers what is stored afterwards.
class Operator {
public:
    explicit Operator(Storage& storage) : mStorage(storage) {}

    /// Stores what the game cannot do without, unless that has been done before.
    void seed();

    /// Merges the fields into the platform's record of "gameInfo" or "news".
    Json setForPlatform(const std::string& collection, const std::string& platform, const Json& fields);

    /// Merges the fields into the matchmaking settings.
    Json setConfig(const Json& fields);

    /// Replaces all "weeklyOffers", each {sku}, or all "hourlyOffers", each {sku, startTime, duration}.
    Json setOffers(const std::string& collection, const Json& offers);

    /// Stores a zip file, in parts, as the asset pack of one texture set of an app version.
    Json setAssetPack(const std::string& version, const std::string& textureSet, const std::filesystem::path& file);

    /// `player` is an account id, or a player name that only one account has.
    Json give(const std::string& player, const std::string& sku, int amount);

    void befriend(const std::string& oneName, const std::string& otherName);

    /// Every record, less the hashes of device ids and passwords.
    Json list(const std::string& collection);

private:
    Json mergeInto(const std::string& collection, const Json& key, const Json& fields);
    Json findAccount(const std::string& player);

    Storage& mStorage;
};

}  // namespace brackmoor::server
