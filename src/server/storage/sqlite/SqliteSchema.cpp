#include "server/storage/sqlite/SqliteSchema.h"

#include <array>
#include <stdexcept>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

namespace brackmoor::server {
namespace {

// A collection is a table: `seq` is the creation order and `doc` the record. Every other column is a copy of the
// record's field of that name, kept for searching; a REAL column also takes numbers that were sent as text.
// A step that has been released never changes: add another, and its like to PostgresSchema.cpp (a test compares them).
constexpr std::array STEPS = {R"sql(
CREATE TABLE accounts ({record}, "credentials.open_udid" TEXT UNIQUE, "credentials.fb_uid" TEXT UNIQUE,
                       "profile.playerName" TEXT, "profile.elo" REAL, "profile.matchesPlayed" REAL);
CREATE INDEX accountsByName ON accounts ("profile.playerName");
CREATE INDEX ranking ON accounts ("profile.elo" DESC) WHERE "profile.matchesPlayed" > 0;
CREATE TABLE sessions ({record}, uid TEXT);
CREATE INDEX sessionsByOwner ON sessions (uid);

CREATE TABLE matches ({record}, status TEXT, currentTimeMS REAL);
CREATE INDEX matchesByStatus ON matches (status, currentTimeMS);
CREATE TABLE chats ({record});

CREATE TABLE levelsScore ({record}, uid TEXT, levelSku TEXT, score REAL);
CREATE INDEX scoresByOwner ON levelsScore (uid, levelSku);
CREATE TABLE notifications ({record}, uid TEXT, reqId TEXT, type REAL, UNIQUE (uid, reqId));
CREATE TABLE mapsProgress ({record}, uid TEXT, senderFBId TEXT, UNIQUE (uid, senderFBId));
CREATE TABLE gifts ({record}, uid TEXT UNIQUE);

CREATE TABLE cardsDeleted ({record}, uid TEXT);
CREATE INDEX cardsDeletedByOwner ON cardsDeleted (uid);
CREATE TABLE uncaughtErrors ({record}, uid TEXT);
CREATE INDEX uncaughtErrorsByOwner ON uncaughtErrors (uid);
CREATE TABLE userActions ({record});
CREATE TABLE goldPacksPurchased ({record});

CREATE TABLE config ({record});
CREATE TABLE gameInfo ({record}, platform TEXT UNIQUE);
CREATE TABLE news ({record}, platform TEXT UNIQUE);
CREATE TABLE weeklyOffers ({record});
CREATE TABLE hourlyOffers ({record}, startTime REAL);
CREATE TABLE assetsVersions ({record}, v TEXT);

CREATE TABLE socialUsers ({record}, login TEXT UNIQUE);
CREATE TABLE socialSessions ({record}, uid TEXT);
CREATE INDEX socialSessionsByOwner ON socialSessions (uid);
CREATE TABLE socialNamings ({record}, uid TEXT, named TEXT, UNIQUE (uid, named));
CREATE TABLE socialRequests ({record}, recipient TEXT);
CREATE INDEX socialRequestsByRecipient ON socialRequests (recipient);
CREATE TABLE socialPosts ({record});
)sql",
                              R"sql(
CREATE TABLE fileParts ({record});
)sql",
                              R"sql(
ALTER TABLE matches ADD COLUMN "u1.uid" TEXT;
ALTER TABLE matches ADD COLUMN "u2.uid" TEXT;
UPDATE matches SET "u1.uid" = json_extract(doc, '$.u1.uid'), "u2.uid" = json_extract(doc, '$.u2.uid');
CREATE INDEX matchesByPlayers ON matches ("u1.uid", "u2.uid");
)sql"};

constexpr auto RECORD_COLUMNS = "seq INTEGER PRIMARY KEY, _id TEXT NOT NULL UNIQUE, doc TEXT NOT NULL";

std::size_t versionOf(SQLite::Database& database) {
    return database.execAndGet("PRAGMA user_version").getUInt();
}

}  // namespace

void migrate(SQLite::Database& database) {
    if (versionOf(database) == STEPS.size()) return;

    database.exec("BEGIN IMMEDIATE");
    const std::size_t version = versionOf(database);
    if (version > STEPS.size()) throw std::runtime_error("the data was written by a later version of the server");
    for (std::size_t step = version; step < STEPS.size(); ++step) {
        database.exec(fmt::format(fmt::runtime(STEPS[step]), fmt::arg("record", RECORD_COLUMNS)));
    }
    database.exec(fmt::format("PRAGMA user_version = {}; COMMIT", STEPS.size()));
}

}  // namespace brackmoor::server
