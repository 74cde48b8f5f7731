/*
 * Keeps JSON records in PostgreSQL, a table for each collection. Opening it migrates the schema,
 * then learns from the database's catalog which tables hold records and which columns they keep
 * for searching; mTables holds the outcome, and the record methods look their table up there.
 * Reads by id first try what was fetched beforehand, from mTransactions while it is working and
 * from mTogether outside a transaction, and ask the database only without it. Writes drop the copy
 * read ahead and hand their statement to mTransactions without looking at a result. Notices and
 * address counts go through the same mTransactions.
 */
#include "server/storage/postgres/PostgresStorage.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <libpq-fe.h>

#include "server/base/Refusal.h"
#include "server/storage/postgres/PostgresColumn.h"
#include "server/storage/postgres/PostgresNotices.h"
#include "server/storage/postgres/PostgresParameters.h"
#include "server/storage/postgres/PostgresResult.h"
#include "server/storage/postgres/PostgresSchema.h"
#include "server/storage/postgres/PostgresTable.h"
#include "server/storage/postgres/PostgresTogether.h"
#include "server/storage/postgres/PostgresTransactions.h"

namespace brackmoor::server {
namespace {

using postgres::Column;
using postgres::isStorableId;
using postgres::Notices;
using postgres::Parameters;
using postgres::Result;
using postgres::Table;
using postgres::Together;
using postgres::Transactions;

// Measured on the record's JSON text as it is sent: 262144 bytes still pass, one more is refused.
constexpr std::size_t MAX_RECORD_BYTES = 256 * 1024;

class PostgresStorage : public Storage, public SharedStorage {
public:
    using Key = Transactions::Key;
    using Following = Transactions::Following;

    explicit PostgresStorage(const std::string& url)
        : mTransactions(url, mNotices, mTables, postgres::Announcer::forDatabase(url)) {
        // Comes before the catalog is read, since a new database has no tables until this has run.
        migrate(mTransactions.connection());
        // The collections are the tables with a record; the schema's version is not.
        const Result columns = mTransactions.execute(R"sql(
            SELECT c.relname, a.attname, a.atttypid = 'float8'::regtype
            FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
            WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' AND a.attnum > 0
              AND NOT a.attisdropped AND EXISTS (SELECT FROM pg_attribute d WHERE d.attrelid = c.oid AND d.attname = 'doc')
            ORDER BY c.relname, a.attnum)sql",
                                                     {});
        for (int row = 0; row < PQntuples(columns.get()); ++row) {
            // The first column of a table creates its entry, and the rows after it find that entry
            // again. Ordering by attnum keeps the columns in the table's own order.
            Table& table = mTables[PQgetvalue(columns.get(), row, 0)];
            table.name = PQgetvalue(columns.get(), row, 0);
            const std::string column = PQgetvalue(columns.get(), row, 1);
            if (column != "seq" && column != "_id" && column != "doc") {
                // PostgreSQL writes a boolean as t or f, so this marks the double precision
                // columns as numeric. `Parameters::add` then sends a number to them, and NULL for
                // anything that is not one.
                table.columns.push_back({column, *PQgetvalue(columns.get(), row, 2) == 't'});
            }
        }
        // Waits until the loop above has gathered the columns, since a table's rows come one
        // column at a time.
        for (auto& [name, table] : mTables) table.describe();
        mNotices.open();
    }

    std::optional<Json> read(std::string_view collection, const std::string& id) override {
        // Whoever reads a record in a transaction means to write it: other servers wait until this one has.
        const Table& target = table(collection);
        if (mTransactions.working()) {
            if (const std::string* ahead = mTransactions.aheadOf({target.name, id})) return Json::parse(*ahead);
        }
        // Two layers: an empty outer value means that nothing was fetched for this record and the
        // database must be asked, an empty inner one that it was fetched and does not exist.
        if (auto together = takeTogether(target, id)) {
            if (!*together) return std::nullopt;
            return std::optional<Json>(std::in_place, Json::parse(**together));
        }
        Parameters parameters;
        parameters.add(id);
        const Result found =
            mTransactions.execute(mTransactions.working() ? target.lockSql : target.selectSql, std::move(parameters));
        if (PQntuples(found.get()) == 0) return std::nullopt;
        return std::optional<Json>(std::in_place, Json::parse(PQgetvalue(found.get(), 0, 0)));
    }

    /// Outside a transaction, the text as PostgreSQL writes it out, which is JSON: parsing it only to write it out
    /// again would be most of a read's work. In one, the record is read as it is to be written, locked.
    std::optional<std::string> readText(std::string_view collection, const std::string& id) override {
        if (mTransactions.transacting()) return Storage::readText(collection, id);
        const Table& source = table(collection);
        // The inner value is already the answer, empty for a record that was found missing, so no
        // second query is made for it.
        if (auto together = takeTogether(source, id)) return std::move(*together);
        Parameters parameters;
        parameters.add(id);
        const Result found = mTransactions.execute(source.selectSql, std::move(parameters));
        if (PQntuples(found.get()) == 0) return std::nullopt;
        return std::optional<std::string>(std::in_place, PQgetvalue(found.get(), 0, 0));
    }

    /// All in one statement, which goes out as a lone read does: once more on a new connection, should the database
    /// have ended this one while it was idle. What fails there fails the reads.
    void readTogether(const std::vector<RecordKey>& keys, const std::function<void()>& work) override {
        // Reads in a transaction have to lock their records, and `takeTogether` gives out nothing
        // there, so fetching first would be wasted.
        if (mTransactions.transacting()) return work();
        // Whatever becomes of `work`, nothing fetched for it is left for a later read to take.
        try {
            fetchTogether(keys);
            work();
        } catch (...) {
            mTogether.clear();
            throw;
        }
        mTogether.clear();
    }

    // The order of the parameters is a contract with `searchSql`: the values of the conditions in
    // turn, then the limit, then the skip. One condition with two values, a limit of 10 and no
    // skip fills $1 and $2 with the values, $3 with 10 and $4 with 0.
    std::vector<Json> search(std::string_view collection, const Query& query) override {
        const Table& searched = table(collection);
        const std::string sql = searched.searchSql(query);
        Parameters parameters;
        for (const Condition& condition : query.conditions) {
            // Iterating over a lone value yields that value.
            for (const Json& value : condition.value) parameters.add(searched.column(condition.field), value);
        }
        // No limit goes out as NULL, which PostgreSQL's LIMIT takes as none, so the parameter
        // keeps its place either way.
        parameters.add(query.limit ? std::optional(std::to_string(*query.limit)) : std::nullopt);
        parameters.add(std::to_string(query.skip));

        const Result found = mTransactions.execute(sql, std::move(parameters));
        std::vector<Json> records;
        records.reserve(static_cast<std::size_t>(PQntuples(found.get())));
        for (int row = 0; row < PQntuples(found.get()); ++row)
            records.push_back(Json::parse(PQgetvalue(found.get(), row, 0)));
        return records;
    }

    Json insert(std::string_view collection, Json record) override {
        // The id is set before storing, as `store` reads it from the record, and the caller gets
        // it back in the answer. An id that the record brings is kept.
        if (!record.contains("_id")) record["_id"] = newId();
        store(table(collection), &Table::insertSql, record);
        return record;
    }

    std::string update(std::string_view collection, Json record) override {
        return store(table(collection), &Table::updateSql, record);
    }

    void remove(std::string_view collection, const std::string& id) override {
        const Table& target = table(collection);
        // Otherwise a later read in this transaction could be answered by `aheadOf` with the
        // record just deleted.
        mTransactions.forgetAhead({target.name, id});
        Parameters parameters;
        parameters.add(id);
        mTransactions.executeLater(target.deleteSql, std::move(parameters));
    }

    void transact(const std::function<void()>& work) override { mTransactions.run(work, /*writesLater=*/false, {}); }
    void transactBatch(const std::function<void()>& work) override {
        mTransactions.run(work, /*writesLater=*/true, {});
    }
    void transactBatch(const std::function<void()>& work, const Following& following) override {
        mTransactions.run(work, /*writesLater=*/true, following);
    }
    Reruns reruns() const override { return Reruns::Often; }
    SharedStorage* shared() override { return this; }

    void readAhead(const std::vector<RecordKey>& keys, HeldRecords held) override {
        mTransactions.readAhead(keys, held);
    }
    bool heldElsewhere(const RecordKey& key) const override {
        // An unknown collection is simply not held, where `table` would refuse it.
        const auto found = mTables.find(key.collection);
        return found != mTables.end() && mTransactions.heldElsewhere({found->second.name, key.id});
    }

    void postNotices(const std::vector<std::pair<std::string, Json>>& notices) override { mNotices.post(notices); }

    FoundNotices noticesFor(const std::string& recipient, std::int64_t after) override {
        return mNotices.noticesFor(recipient, after);
    }

    std::int64_t lastNoticeNumber() override { return mNotices.lastNumber(); }

    std::optional<std::vector<std::string>> awaitNotices(
        std::chrono::milliseconds timeout, const std::function<bool(const std::string&)>& awaited) override {
        return mNotices.await(timeout, awaited);
    }

    void purgeNotices() override {
        mNotices.purge();
        // "countedAt" is renewed with each request counted, so a row goes only after two minutes
        // without one.
        mTransactions.execute(R"(DELETE FROM "addressCounts" WHERE "countedAt" < now() - interval '2 minutes')", {});
    }

    bool countByAddress(const std::string& key, std::int64_t minute, int limit) override {
        Parameters parameters;
        parameters.add(key);
        parameters.add(std::to_string(minute));
        parameters.add(std::to_string(limit));
        // One statement, which locks the row, so that servers counting at once each add theirs and none passes the
        // limit; a new minute starts the count again.
        const Result counted = mTransactions.execute(R"(
            INSERT INTO "addressCounts" AS counts (key, minute, count) VALUES ($1, $2, 1)
            ON CONFLICT (key) DO UPDATE SET
                count = CASE WHEN counts.minute = $2 THEN counts.count + 1 ELSE 1 END, minute = $2, "countedAt" = now()
                WHERE counts.minute <> $2 OR counts.count < $3
            RETURNING count)",
                                                     std::move(parameters));
        // A row comes back only when the request was counted. With a limit of 3, the third request
        // in a minute raises 2 to 3 and returns a row; for the fourth, 3 < 3 fails, nothing is
        // updated and no row returns.
        return PQntuples(counted.get()) == 1;
    }

    void uncountByAddress(const std::string& key, std::int64_t minute) override {
        Parameters parameters;
        parameters.add(key);
        parameters.add(std::to_string(minute));
        // The minute must match, so that a count taken in an earlier minute is not taken off the
        // present one, and the count does not fall below 0.
        mTransactions.execute(
            R"(UPDATE "addressCounts" SET count = count - 1 WHERE key = $1 AND minute = $2 AND count > 0)",
            std::move(parameters));
    }

    void backUp(const std::filesystem::path&) override {
        throw std::runtime_error(
            "the server backs up only its own SQLite file: back up a PostgreSQL database with pg_dump, such as "
            "`pg_dump --format=custom --file brackmoor.dump postgresql://...`");
    }

private:
    // `asked` and `parameters` grow together, so that the key at index 0 belongs to $1, and so on.
    // Keys that are skipped take no number: of three keys with an unknown collection in the
    // second, the third becomes $2. A read of a skipped key finds nothing in mTogether and goes
    // its usual way, with that way's refusals.
    void fetchTogether(const std::vector<RecordKey>& keys) {
        std::vector<Key> asked;
        Parameters parameters;
        for (const RecordKey& key : keys) {
            const auto found = mTables.find(key.collection);
            if (found == mTables.end() || !isStorableId(key.id)) continue;
            asked.emplace_back(found->second.name, key.id);
            parameters.add(key.id);
        }
        if (asked.empty()) return;
        const Result found = mTransactions.execute(Together::sqlFor(asked), std::move(parameters));
        mTogether.keep(asked, found.get());
    }

    /// What `readTogether` fetched of the record, where it is outside a transaction.
    std::optional<std::optional<std::string>> takeTogether(const Table& source, const std::string& id) {
        // What was fetched was not locked, so a transaction begun within `work` must read the
        // record anew.
        if (mTransactions.transacting()) return std::nullopt;
        return mTogether.take({source.name, id});
    }

    const Table& table(std::string_view collection) const {
        const auto found = mTables.find(collection);
        require(found != mTables.end(), Status::NotFound, "no such collection");
        return found->second;
    }

    // `sql` picks the insert or the update, which therefore have to number their parameters alike:
    // $1 the id, $2 the document, then the columns in the order of `target.columns`, so the first
    // of them is $3.
    std::string store(const Table& target, std::string Table::*sql, const Json& record) {
        std::string document = record.dump();
        require(document.size() <= MAX_RECORD_BYTES, Status::TooLarge, "the record is too large");
        Parameters parameters;
        parameters.add(textAt(record, "_id"));
        // Copied, not moved, since the text is also the answer.
        parameters.add(document);
        for (const Column& column : target.columns) {
            const Json& value = valueAt(record, column.name);
            requireSearchable(column.name, value);
            parameters.add(column, value);
        }
        // Done after the size check, so a record refused for its size leaves the copy read ahead
        // in place. Once written, that copy would be out of date, and the next read has to ask the
        // database.
        mTransactions.forgetAhead({target.name, textAt(record, "_id")});
        mTransactions.executeLater(target.*sql, std::move(parameters));
        return document;
    }

    // Members are built in this order: mTables exists before mTransactions receives it. mNotices
    // comes last, as it is made from mTransactions, whose constructor is handed it earlier and
    // must not use it yet.
    Transactions::Tables mTables;
    Transactions mTransactions;
    Together mTogether;  ///< outside a transaction, what `readTogether` fetched and no read has taken yet

    Notices mNotices{mTransactions};
};

}  // namespace

std::unique_ptr<Storage> openPostgresStorage(const std::string& url) {
    // The constructor migrates and reads the catalog, so a schema that cannot be brought up to
    // date throws here, before there is a storage to use.
    return std::make_unique<PostgresStorage>(url);
}

}  // namespace brackmoor::server
