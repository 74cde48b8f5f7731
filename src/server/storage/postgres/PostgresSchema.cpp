#include "server/storage/postgres/PostgresSchema.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace brackmoor::server {
namespace {

// The tables, columns and indexes of SqliteSchema.cpp. `seq` is the creation order, `doc` the record, and every other
// column a copy of the record's field of that name, kept for searching. Texts compare byte by byte, as in SQLite;
// a double precision column also takes numbers that were sent as text. Names are quoted, since PostgreSQL would fold
// them to lower case. A step that has been released never changes: add another.
constexpr std::array STEPS = {R"sql(
CREATE TABLE accounts ({record}, "credentials.open_udid" {text} UNIQUE, "credentials.fb_uid" {text} UNIQUE,
                       "profile.playerName" {text}, "profile.elo" {number}, "profile.matchesPlayed" {number});
CREATE INDEX "accountsByName" ON accounts ("profile.playerName");
CREATE INDEX ranking ON accounts ("profile.elo" DESC NULLS LAST) WHERE "profile.matchesPlayed" > 0;
CREATE TABLE sessions ({record}, uid {text});
CREATE INDEX "sessionsByOwner" ON sessions (uid);

CREATE TABLE matches ({record}, status {text}, "currentTimeMS" {number});
CREATE INDEX "matchesByStatus" ON matches (status, "currentTimeMS");
CREATE TABLE chats ({record});

CREATE TABLE "levelsScore" ({record}, uid {text}, "levelSku" {text}, score {number});
CREATE INDEX "scoresByOwner" ON "levelsScore" (uid, "levelSku");
CREATE TABLE notifications ({record}, uid {text}, "reqId" {text}, type {number}, UNIQUE (uid, "reqId"));
CREATE TABLE "mapsProgress" ({record}, uid {text}, "senderFBId" {text}, UNIQUE (uid, "senderFBId"));
CREATE TABLE gifts ({record}, uid {text} UNIQUE);

CREATE TABLE "cardsDeleted" ({record}, uid {text});
CREATE INDEX "cardsDeletedByOwner" ON "cardsDeleted" (uid);
CREATE TABLE "uncaughtErrors" ({record}, uid {text});
CREATE INDEX "uncaughtErrorsByOwner" ON "uncaughtErrors" (uid);
CREATE TABLE "userActions" ({record});
CREATE TABLE "goldPacksPurchased" ({record});

CREATE TABLE config ({record});
CREATE TABLE "gameInfo" ({record}, platform {text} UNIQUE);
CREATE TABLE news ({record}, platform {text} UNIQUE);
CREATE TABLE "weeklyOffers" ({record});
CREATE TABLE "hourlyOffers" ({record}, "startTime" {number});
CREATE TABLE "assetsVersions" ({record}, v {text});

CREATE TABLE "socialUsers" ({record}, login {text} UNIQUE);
CREATE TABLE "socialSessions" ({record}, uid {text});
CREATE INDEX "socialSessionsByOwner" ON "socialSessions" (uid);
CREATE TABLE "socialNamings" ({record}, uid {text}, named {text}, UNIQUE (uid, named));
CREATE TABLE "socialRequests" ({record}, recipient {text});
CREATE INDEX "socialRequestsByRecipient" ON "socialRequests" (recipient);
CREATE TABLE "socialPosts" ({record});
CREATE TABLE "fileParts" ({record});
)sql",
                              R"sql(
ALTER TABLE matches ADD COLUMN "u1.uid" {text}, ADD COLUMN "u2.uid" {text};
UPDATE matches SET "u1.uid" = doc #>> '{{u1,uid}}', "u2.uid" = doc #>> '{{u2,uid}}';
CREATE INDEX "matchesByPlayers" ON matches ("u1.uid", "u2.uid");
)sql",
                              R"sql(
CREATE TABLE "pushNotices" (number bigserial PRIMARY KEY, recipient {text} NOT NULL, payload text NOT NULL,
                            "sentAt" timestamptz NOT NULL DEFAULT now());
CREATE INDEX "pushNoticesByRecipient" ON "pushNotices" (recipient, number);
CREATE INDEX "pushNoticesByAge" ON "pushNotices" ("sentAt");
CREATE TABLE "addressCounts" (key {text} PRIMARY KEY, minute bigint NOT NULL, count integer NOT NULL,
                              "countedAt" timestamptz NOT NULL DEFAULT now());
)sql",
                              // Notices are found by the transaction that wrote them, as a poll may read one only
                              // once every transaction begun before it has ended. Their numbers start above every
                              // number handed out before, which the polls of players who are online hold.
                              R"sql(
CREATE TABLE "noticeNumbers" (base bigint NOT NULL);
INSERT INTO "noticeNumbers" SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM "pushNotices_number_seq";
DO $$ BEGIN
    EXECUTE format('ALTER TABLE "pushNotices" ADD COLUMN xact bigint NOT NULL '
                   'DEFAULT pg_current_xact_id()::text::bigint + %s', (SELECT base FROM "noticeNumbers"));
END $$;
UPDATE "pushNotices" SET xact = number;
CREATE INDEX "pushNoticesByTransaction" ON "pushNotices" (recipient, xact);
DROP INDEX "pushNoticesByRecipient";
)sql",
                              // Records are compressed with lz4 where the database has it: a match in mid-battle is
                              // large enough to be compressed on each write, and lz4 packs and unpacks it for a small
                              // part of what the default method takes. Records written before keep theirs until
                              // written again; both read alike.
                              R"sql(
DO $$
DECLARE stored record;
BEGIN
    FOR stored IN SELECT c.relname FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
                  WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' AND a.attname = 'doc' LOOP
        EXECUTE format('ALTER TABLE %I ALTER COLUMN doc SET COMPRESSION lz4', stored.relname);
    END LOOP;
EXCEPTION WHEN feature_not_supported THEN
    NULL;  -- a database built without lz4 keeps its default
END $$;
)sql",
                              // How far the notices forgotten so far reached: a poll from below it may have missed
                              // some. Nothing before the notices still kept is known.
                              R"sql(
ALTER TABLE "noticeNumbers" ADD COLUMN forgotten bigint NOT NULL DEFAULT 0;
UPDATE "noticeNumbers" SET forgotten = LEAST(pg_current_xact_id()::text::bigint + base,
                                             (SELECT min(xact) FROM "pushNotices")) - 1;
)sql"};

constexpr auto RECORD_COLUMNS =
    R"(seq bigserial PRIMARY KEY, _id text COLLATE "C" NOT NULL UNIQUE, doc jsonb NOT NULL)";
constexpr auto TEXT_COLUMN = R"(text COLLATE "C")";
constexpr auto NUMBER_COLUMN = "double precision";

/// Any number, the same for every server of this game, so that only they wait for each other.
constexpr auto MIGRATION_LOCK = "4201946";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result run(PGconn* connection, const std::string& sql) {
    Result result(PQexec(connection, sql.c_str()), &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(fmt::format("the database refused its schema: {}", PQerrorMessage(connection)));
    }
    return result;
}

}  // namespace

void migrate(PGconn* connection) {
    run(connection, fmt::format("BEGIN; SELECT pg_advisory_xact_lock({}); "
                                "CREATE TABLE IF NOT EXISTS \"schemaVersion\" (version integer NOT NULL)",
                                MIGRATION_LOCK));
    try {
        const Result found = run(connection, "SELECT version FROM \"schemaVersion\"");
        const std::size_t version = PQntuples(found.get()) == 0 ? 0 : std::stoul(PQgetvalue(found.get(), 0, 0));
        if (version > STEPS.size()) throw std::runtime_error("the data was written by a later version of the server");
        for (std::size_t step = version; step < STEPS.size(); ++step) {
            run(connection, fmt::format(fmt::runtime(STEPS[step]), fmt::arg("record", RECORD_COLUMNS),
                                        fmt::arg("text", TEXT_COLUMN), fmt::arg("number", NUMBER_COLUMN)));
        }
        if (version != STEPS.size()) {
            run(connection,
                fmt::format("DELETE FROM \"schemaVersion\"; INSERT INTO \"schemaVersion\" VALUES ({})", STEPS.size()));
        }
        run(connection, "COMMIT");
    } catch (...) {
        PQclear(PQexec(connection, "ROLLBACK"));
        throw;
    }
}

}  // namespace brackmoor::server
