#include "server/storage/postgres/PostgresSchema.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "server/storage/Collections.h"
#include "server/storage/postgres/PostgresTable.h"

namespace brackmoor::server {
namespace {

// The tables, columns and indexes of SqliteSchema.cpp. `seq` is the creation order, `doc` the record, and every other
// column a copy of the record's field of that name, kept for searching. Texts compare byte by byte, as in SQLite;
// a double precision column also takes numbers that were sent as text. Names are quoted, since PostgreSQL would fold
// them to lower case.

std::string postgresFieldOf(std::string_view path, collections::Kind kind) {
    // The storage turns a number sent as text into a number as it writes a record; a column of numbers that came later
    // would have to be filled in the same way.
    if (kind == collections::Kind::Number) throw std::logic_error(fmt::format("{} cannot come later", path));
    std::string keys(path);
    std::ranges::replace(keys, '.', ',');
    return fmt::format("doc #>> '{{{{{}}}}}'", keys);
}

constexpr collections::Dialect POSTGRES = {postgres::sqlName, "{text}", "{number}", "DESC NULLS LAST", postgresFieldOf};

// The collections come from their table: the first step made those of SQLite's first two. A step that has been
// released never changes: add another.
const std::vector<std::string>& steps() {
    static const std::vector<std::string> STEPS = {
        collections::releasesSql(POSTGRES, 1, 2),
        collections::releasesSql(POSTGRES, 3, 3),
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
)sql",
        collections::releasesSql(POSTGRES, 4, 4),
    };
    return STEPS;
}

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
    const std::vector<std::string>& all = steps();
    run(connection, fmt::format("BEGIN; SELECT pg_advisory_xact_lock({}); "
                                "CREATE TABLE IF NOT EXISTS \"schemaVersion\" (version integer NOT NULL)",
                                MIGRATION_LOCK));
    try {
        const Result found = run(connection, "SELECT version FROM \"schemaVersion\"");
        const std::size_t version = PQntuples(found.get()) == 0 ? 0 : std::stoul(PQgetvalue(found.get(), 0, 0));
        if (version > all.size()) throw std::runtime_error("the data was written by a later version of the server");
        for (std::size_t step = version; step < all.size(); ++step) {
            run(connection, fmt::format(fmt::runtime(all[step]), fmt::arg("record", RECORD_COLUMNS),
                                        fmt::arg("text", TEXT_COLUMN), fmt::arg("number", NUMBER_COLUMN)));
        }
        if (version != all.size()) {
            run(connection,
                fmt::format("DELETE FROM \"schemaVersion\"; INSERT INTO \"schemaVersion\" VALUES ({})", all.size()));
        }
        run(connection, "COMMIT");
    } catch (...) {
        PQclear(PQexec(connection, "ROLLBACK"));
        throw;
    }
}

}  // namespace brackmoor::server
