#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/userdata/ProfileRecord.h"
#include "platform/core/Object.h"
#include "platform/storage/Database.h"

namespace brackmoor {

/// The player's file on the device: the profile, the results of won levels, and the lives exchanged with friends.
/// Every write is one transaction, which first adds any table or column that an older file lacks. Failures throw.
class ProfileDatabase : public Object {
public:
    enum class LivesTable { Sent, Requested };
    struct Table;

    /// Opens `file`, which on the first run is copied from `seed`. A damaged file throws and is not written to.
    ProfileDatabase(const std::filesystem::path& file, const std::filesystem::path& seed);
    /// An empty database that is kept in memory.
    ProfileDatabase();
    /// A copy in memory of a file that may be read but not written. Writes change the copy alone. A file that cannot
    /// be read throws.
    explicit ProfileDatabase(const std::filesystem::path& readOnlyFile);

    /// Whether it is an empty one in memory, which stands in for a file that cannot be used.
    bool isStandIn() const { return mStandIn; }

    /// Empty when the file holds no profile.
    Database::Row readProfile();
    /// Writes those of the record's keys that have a column.
    void writeProfile(const ProfileRecord& record);

    /// What the server was last heard to hold of the profile, as the game spells it out; empty when the file holds
    /// none.
    std::string readDelivered();
    void writeDelivered(const std::string& record);

    void addLevelScore(const std::string& levelSku, int score, const std::string& timestamp);
    int getTopScore(const std::string& levelSku);
    /// The best score of every level won on this device, by level sku.
    std::map<std::string, int, std::less<>> getTopScores();

    void addLives(LivesTable table, std::span<const std::string> extIds, std::int64_t timeMs);
    /// The friends recorded between two times, both included, in the order of recording.
    std::vector<std::string> getLives(LivesTable table, std::int64_t fromMs, std::int64_t toMs);
    void removeLivesUpTo(LivesTable table, std::int64_t timeMs);

private:
    bool hasTable(const Table& table);
    void ensureTable(const Table& table);
    void write(const Table& table, const std::function<void()>& statements);

    Database mDatabase;
    bool mStandIn = false;
};

}  // namespace brackmoor
