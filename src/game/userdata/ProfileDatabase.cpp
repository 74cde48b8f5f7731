/*
 * Stores the profile, the last delivered record, level scores and exchanged lives in an SQLite
 * database, one table for each kind. Reads first ask hasTable and return an empty result or 0
 * where the table is absent, so they never alter the file's layout. Changes go through write,
 * which brings the table up to date with its column list and then runs the statements in the same
 * transaction. The tables are created with text columns, so queries that compare scores or times
 * cast them to integers first.
 */
#include "game/userdata/ProfileDatabase.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/utils/NumberText.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"

namespace brackmoor {

struct ProfileDatabase::Table {
    std::string name;
    std::vector<std::string> columns;
};

namespace {

// Each name is both the column and the key looked up in a ProfileRecord. A name added here reaches
// older files at their next profile write; a record key not listed here is not stored.
const ProfileDatabase::Table PROFILE{"main",
                                     {"accountId",
                                      "extId",
                                      "playerName",
                                      "date",
                                      "currentLevelSku",
                                      "gold",
                                      "exp",
                                      "collection",
                                      "deck_00",
                                      "deck_01",
                                      "deck_02",
                                      "deck_03",
                                      "deck_04",
                                      "deck_05",
                                      "selectedDeckIndex",
                                      "selectedDeckIndexPvP",
                                      "deckNames",
                                      "flags",
                                      "boosts",
                                      "lives",
                                      "lostLiveTimeMS",
                                      "decksPurchasedAmount",
                                      "elo",
                                      "matchesLost",
                                      "matchesWon",
                                      "matchesPlayed",
                                      "comicsRead",
                                      "highestMapUnlockedIndex",
                                      "availablePortraits",
                                      "currentPortraitSku"}};
const ProfileDatabase::Table DELIVERED{"delivered", {"record"}};
const ProfileDatabase::Table LEVEL_SCORES{"levelsScore", {"sku", "score", "timestamp"}};
const ProfileDatabase::Table LIVES_SENT{"livesSent", {"extId", "timestamp"}};
const ProfileDatabase::Table LIVES_REQUESTED{"livesRequested", {"extId", "timestamp"}};

// Both tables have the same columns, so one statement text serves either once the name is filled
// in.
const ProfileDatabase::Table& tableOf(ProfileDatabase::LivesTable table) {
    return table == ProfileDatabase::LivesTable::Sent ? LIVES_SENT : LIVES_REQUESTED;
}

// A damaged file is judged before any connection that may write to it is made.
const std::filesystem::path& seededAndSound(const std::filesystem::path& file, const std::filesystem::path& seed) {
    // The seed comes first, so that on a first run there is a file to check. All of this runs
    // while the constructor's initializer is evaluated, before mDatabase is opened.
    Database::seed(seed, file);
    const std::string verdict = Database::checkIntegrity(file);
    if (verdict != "ok") fail(fmt::format("[ProfileDatabase] {} is damaged: {}", file.string(), verdict));
    return file;
}

}  // namespace

ProfileDatabase::ProfileDatabase(const std::filesystem::path& file, const std::filesystem::path& seed)
    : mDatabase(seededAndSound(file, seed)) {}

ProfileDatabase::ProfileDatabase() : mDatabase(":memory:"), mStandIn(true) {}

ProfileDatabase::ProfileDatabase(const std::filesystem::path& readOnlyFile)
    : mDatabase(readOnlyFile, Database::InMemoryCopy{}) {}

Database::Row ProfileDatabase::readProfile() {
    if (!hasTable(PROFILE)) return {};
    const auto rows = mDatabase.execute("SELECT * FROM main LIMIT 1");
    return rows.empty() ? Database::Row() : rows.front();
}

void ProfileDatabase::writeProfile(const ProfileRecord& record) {
    std::vector<std::string> assignments;
    std::vector<Database::Value> values;
    // Walks the known columns, not the record, and adds a placeholder and its value together so
    // that their order agrees. A column that the record lacks is left out and keeps its stored
    // value.
    for (const auto& column : PROFILE.columns) {
        const auto field = record.find(column);
        if (field == record.end()) continue;
        assignments.push_back(column + " = ?");
        values.emplace_back(toText(field->second));
    }
    // Without this, a record with no known key would produce an UPDATE with nothing to set, which
    // is a syntax error.
    if (values.empty()) return;

    write(PROFILE, [&] {
        // The update needs a row to change, so a new table first gets one of empty columns. The
        // UPDATE has no WHERE because the table is kept to a single row.
        if (readProfile().empty()) mDatabase.execute("INSERT INTO main DEFAULT VALUES");
        mDatabase.execute("UPDATE main SET " + join(assignments, ", "), values);
    });
}

std::string ProfileDatabase::readDelivered() {
    if (!hasTable(DELIVERED)) return "";
    const auto rows = mDatabase.execute("SELECT record FROM delivered LIMIT 1");
    return rows.empty() ? "" : rows.front().at("record");
}

void ProfileDatabase::writeDelivered(const std::string& record) {
    write(DELIVERED, [&] {
        // Delete and insert share one transaction, so a failed insert does not cost the record
        // that was there before.
        mDatabase.execute("DELETE FROM delivered");
        mDatabase.execute("INSERT INTO delivered (record) VALUES (?)", {record});
    });
}

void ProfileDatabase::addLevelScore(const std::string& levelSku, int score, const std::string& timestamp) {
    write(LEVEL_SCORES, [&] {
        mDatabase.execute("INSERT INTO levelsScore (sku, score, timestamp) VALUES (?, ?, ?)",
                          {levelSku, score, timestamp});
    });
}

int ProfileDatabase::getTopScore(const std::string& levelSku) {
    if (!hasTable(LEVEL_SCORES)) return 0;
    // As text "900" would rank above "1200", hence the cast. An aggregate without GROUP BY returns
    // one row even when nothing matches, so the first row is there for a level with no score.
    const auto rows =
        mDatabase.execute("SELECT max(CAST(score AS INTEGER)) AS best FROM levelsScore WHERE sku = ?", {levelSku});
    return readInteger(rows.at(0).at("best"));
}

std::map<std::string, int, std::less<>> ProfileDatabase::getTopScores() {
    std::map<std::string, int, std::less<>> best;
    if (!hasTable(LEVEL_SCORES)) return best;
    // Grouping yields rows only for levels that have a score; the others are absent from the map,
    // where getTopScore would be asked for a number.
    for (const auto& row :
         mDatabase.execute("SELECT sku, max(CAST(score AS INTEGER)) AS best FROM levelsScore GROUP BY sku", {})) {
        best[row.at("sku")] = readInteger(row.at("best"));
    }
    return best;
}

void ProfileDatabase::addLives(LivesTable table, std::span<const std::string> extIds, std::int64_t timeMs) {
    // SQLite cannot bind a table name as a parameter, so it is formatted in from the constants
    // above, while ids and times are bound. One transaction covers the whole list: either all
    // friends are recorded or none.
    const auto insert = fmt::format("INSERT INTO {} (extId, timestamp) VALUES (?, ?)", tableOf(table).name);
    write(tableOf(table), [&] {
        for (const auto& extId : extIds) mDatabase.execute(insert, {extId, timeMs});
    });
}

std::vector<std::string> ProfileDatabase::getLives(LivesTable table, std::int64_t fromMs, std::int64_t toMs) {
    if (!hasTable(tableOf(table))) return {};
    // Ordering by rowid gives the order of insertion, and a friend recorded twice in the range
    // appears twice. The alias fixes the key under which the rows are read.
    const auto select =
        fmt::format("SELECT extId AS id FROM {} WHERE CAST(timestamp AS INTEGER) BETWEEN ? AND ? ORDER BY rowid",
                    tableOf(table).name);
    std::vector<std::string> extIds;
    for (const auto& row : mDatabase.execute(select, {fromMs, toMs})) extIds.push_back(row.at("id"));
    return extIds;
}

void ProfileDatabase::removeLivesUpTo(LivesTable table, std::int64_t timeMs) {
    // The limit itself is included: 5000 removes an entry at 5000 and keeps one at 5001.
    const auto remove = fmt::format("DELETE FROM {} WHERE CAST(timestamp AS INTEGER) <= ?", tableOf(table).name);
    write(tableOf(table), [&] { mDatabase.execute(remove, {timeMs}); });
}

// An SQLite table has at least one column, so an empty list means that there is no such table.
bool ProfileDatabase::hasTable(const Table& table) {
    return !mDatabase.listColumns(table.name).empty();
}

void ProfileDatabase::ensureTable(const Table& table) {
    auto present = mDatabase.listColumns(table.name);
    if (present.empty()) {
        // The separator carries the type, and the format string adds the last one: sku, score and
        // timestamp become "sku TEXT, score TEXT, timestamp TEXT".
        mDatabase.execute(fmt::format("CREATE TABLE {} ({} TEXT)", table.name, join(table.columns, " TEXT, ")));
        return;
    }
    // SQLite ignores case in column names, so adding one that differs only in case from an
    // existing column would fail as a duplicate.
    std::ranges::transform(present, present.begin(), toLowerCase);
    for (const auto& column : table.columns) {
        if (std::ranges::find(present, toLowerCase(column)) != present.end()) continue;
        mDatabase.execute(fmt::format("ALTER TABLE {} ADD COLUMN {}", table.name, column));
    }
}

void ProfileDatabase::write(const Table& table, const std::function<void()>& statements) {
    mDatabase.transact([&] {
        // Runs inside the transaction, so the statements can count on the full layout, and a
        // failure among them also undoes the tables or columns just added.
        ensureTable(table);
        statements();
    });
}

}  // namespace brackmoor
