#include "server/storage/sqlite/SqliteSchema.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include "server/storage/Collections.h"

namespace brackmoor::server {
namespace {

// A collection is a table: `seq` is the creation order and `doc` the record. Every other column is a copy of the
// record's field of that name, kept for searching; a REAL column also takes numbers that were sent as text.

/// Only a name with more than letters, digits and '_' in it is quoted.
std::string sqliteName(std::string_view name) {
    const bool plain =
        std::ranges::all_of(name, [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; });
    return plain ? std::string(name) : fmt::format("\"{}\"", name);
}

std::string sqliteFieldOf(std::string_view path, collections::Kind) {
    return fmt::format("json_extract(doc, '$.{}')", path);
}

constexpr collections::Dialect SQLITE = {sqliteName, "TEXT", "REAL", "DESC", sqliteFieldOf};

// The collections come from their table, a release a step. A step that has been released never changes: add another,
// and its like to PostgresSchema.cpp (a test compares them).
const std::vector<std::string>& steps() {
    static const std::vector<std::string> STEPS = {
        collections::releasesSql(SQLITE, 1, 1),
        collections::releasesSql(SQLITE, 2, 2),
        collections::releasesSql(SQLITE, 3, 3),
        collections::releasesSql(SQLITE, 4, 4),
    };
    return STEPS;
}

constexpr auto RECORD_COLUMNS = "seq INTEGER PRIMARY KEY, _id TEXT NOT NULL UNIQUE, doc TEXT NOT NULL";

std::size_t versionOf(SQLite::Database& database) {
    return database.execAndGet("PRAGMA user_version").getUInt();
}

}  // namespace

void migrate(SQLite::Database& database) {
    const std::vector<std::string>& all = steps();
    if (versionOf(database) == all.size()) return;

    database.exec("BEGIN IMMEDIATE");
    const std::size_t version = versionOf(database);
    if (version > all.size()) throw std::runtime_error("the data was written by a later version of the server");
    for (std::size_t step = version; step < all.size(); ++step) {
        database.exec(fmt::format(fmt::runtime(all[step]), fmt::arg("record", RECORD_COLUMNS)));
    }
    database.exec(fmt::format("PRAGMA user_version = {}; COMMIT", all.size()));
}

}  // namespace brackmoor::server
