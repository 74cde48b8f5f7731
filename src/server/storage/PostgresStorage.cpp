#include "server/storage/PostgresStorage.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <libpq-fe.h>

#include "server/base/Refusal.h"
#include "server/storage/PostgresClash.h"
#include "server/storage/PostgresColumn.h"
#include "server/storage/PostgresLateFailure.h"
#include "server/storage/PostgresNotices.h"
#include "server/storage/PostgresParameters.h"
#include "server/storage/PostgresPipeline.h"
#include "server/storage/PostgresResult.h"
#include "server/storage/PostgresSchema.h"
#include "server/storage/PostgresStatement.h"
#include "server/storage/PostgresTable.h"
#include "server/storage/PostgresTogether.h"

namespace brackmoor::server {
namespace {

using namespace std::chrono_literals;
using postgres::Clash;
using postgres::Column;
using postgres::LateFailure;
using postgres::Notices;
using postgres::oneLine;
using postgres::Parameters;
using postgres::Pipeline;
using postgres::Result;
using postgres::startsWith;
using postgres::Statement;
using postgres::Table;
using postgres::Together;

constexpr std::size_t MAX_RECORD_BYTES = 256 * 1024;

// A conflict with another server's transaction is met by running the whole transaction again, a few times.
constexpr int MAX_ATTEMPTS = 5;
constexpr auto RETRY_PAUSE = 10ms;

// Without an answer within these, the database counts as lost, and the request is answered 503 before the client's
// patience runs out. The database's own settings in the URL win over these. It ends a transaction of ours that has
// waited on us for long, as one whose server has gone would: its row locks would hold up other servers' writes, and
// polls wait for every older transaction to end.
constexpr auto CONNECT_TIMEOUT_S = "2";
constexpr auto TCP_USER_TIMEOUT_MS = "5000";
constexpr auto SESSION_OPTIONS =
    "-c statement_timeout=5000 -c idle_in_transaction_session_timeout=10000 -c client_min_messages=warning";

/// Whether PostgreSQL can hold the text as it is.
bool isStorableId(const std::string& id) {
    if (std::ranges::find(id, '\0') != id.end()) return false;
    try {
        (void)Json(id).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

class PostgresStorage : public Storage, private Notices::Link {
public:
    using Key = std::pair<std::string, std::string>;  ///< a table's name and a record's id
    using Following = std::function<std::vector<RecordKey>()>;

    explicit PostgresStorage(const std::string& url) : mConnection(connect(url)) {
        migrate(mConnection.get());
        // The collections are the tables with a record; the schema's version is not.
        const Result columns = execute(R"sql(
            SELECT c.relname, a.attname, a.atttypid = 'float8'::regtype
            FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
            WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' AND a.attnum > 0
              AND NOT a.attisdropped AND EXISTS (SELECT FROM pg_attribute d WHERE d.attrelid = c.oid AND d.attname = 'doc')
            ORDER BY c.relname, a.attnum)sql",
                                       {});
        for (int row = 0; row < PQntuples(columns.get()); ++row) {
            Table& table = mTables[PQgetvalue(columns.get(), row, 0)];
            table.name = PQgetvalue(columns.get(), row, 0);
            const std::string column = PQgetvalue(columns.get(), row, 1);
            if (column != "seq" && column != "_id" && column != "doc") {
                table.columns.push_back({column, *PQgetvalue(columns.get(), row, 2) == 't'});
            }
        }
        for (auto& [name, table] : mTables) table.describe();
        mNotices.open();
    }

    std::optional<Json> read(std::string_view collection, const std::string& id) override {
        // Whoever reads a record in a transaction means to write it: other servers wait until this one has.
        const Table& target = table(collection);
        if (mDepth > 0) {
            if (const auto ahead = mAhead.find({target.name, id}); ahead != mAhead.end())
                return Json::parse(ahead->second);
        }
        if (auto together = takeTogether(target, id)) {
            if (!*together) return std::nullopt;
            return std::optional<Json>(std::in_place, Json::parse(**together));
        }
        Parameters parameters;
        parameters.add(id);
        const Result found = execute(mDepth > 0 ? target.lockSql : target.selectSql, std::move(parameters));
        if (PQntuples(found.get()) == 0) return std::nullopt;
        return std::optional<Json>(std::in_place, Json::parse(PQgetvalue(found.get(), 0, 0)));
    }

    /// Outside a transaction, the text as PostgreSQL writes it out, which is JSON: parsing it only to write it out
    /// again would be most of a read's work. In one, the record is read as it is to be written, locked.
    std::optional<std::string> readText(std::string_view collection, const std::string& id) override {
        if (mTransactions > 0) return Storage::readText(collection, id);
        const Table& source = table(collection);
        if (auto together = takeTogether(source, id)) return std::move(*together);
        Parameters parameters;
        parameters.add(id);
        const Result found = execute(source.selectSql, std::move(parameters));
        if (PQntuples(found.get()) == 0) return std::nullopt;
        return std::optional<std::string>(std::in_place, PQgetvalue(found.get(), 0, 0));
    }

    /// All in one statement, which goes out as a lone read does: once more on a new connection, should the database
    /// have ended this one while it was idle. What fails there fails the reads.
    void readTogether(const std::vector<RecordKey>& keys, const std::function<void()>& work) override {
        if (mTransactions > 0) return work();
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

    std::vector<Json> search(std::string_view collection, const Query& query) override {
        const Table& searched = table(collection);
        const std::string sql = searched.searchSql(query);
        Parameters parameters;
        for (const Condition& condition : query.conditions) {
            // Iterating over a lone value yields that value.
            for (const Json& value : condition.value) parameters.add(searched.column(condition.field), value);
        }
        parameters.add(query.limit ? std::optional(std::to_string(*query.limit)) : std::nullopt);
        parameters.add(std::to_string(query.skip));

        const Result found = execute(sql, std::move(parameters));
        std::vector<Json> records;
        records.reserve(static_cast<std::size_t>(PQntuples(found.get())));
        for (int row = 0; row < PQntuples(found.get()); ++row)
            records.push_back(Json::parse(PQgetvalue(found.get(), row, 0)));
        return records;
    }

    Json insert(std::string_view collection, Json record) override {
        if (!record.contains("_id")) record["_id"] = newId();
        store(table(collection), &Table::insertSql, record);
        return record;
    }

    std::string update(std::string_view collection, Json record) override {
        return store(table(collection), &Table::updateSql, record);
    }

    void remove(std::string_view collection, const std::string& id) override {
        const Table& target = table(collection);
        mAhead.erase({target.name, id});
        Parameters parameters;
        parameters.add(id);
        executeLater(target.deleteSql, std::move(parameters));
    }

    void transact(const std::function<void()>& work) override { run(work, /*writesLater=*/false, {}); }
    void transactBatch(const std::function<void()>& work, const Following& following) override {
        run(work, /*writesLater=*/true, following);
    }

    /// All in one round trip, which takes the transaction's BEGIN along, and each table's in the order of their ids,
    /// so that two servers that lock some of the same records never hold one that the other wants.
    void readAhead(const std::vector<RecordKey>& keys) override {
        if (mTransactions == 0) return;
        std::map<std::string, std::set<std::string>> wanted;  // by the tables' names, as every server orders them
        for (const RecordKey& key : keys) {
            const auto found = mTables.find(key.collection);
            // A text with the character 0, or that is no UTF-8, is no id that PostgreSQL can hold: the write that
            // names it reads it itself, and is answered as any other.
            if (found == mTables.end() || !isStorableId(key.id)) continue;
            if (!mAskedAhead.contains({found->second.name, key.id})) wanted[found->second.name].insert(key.id);
        }
        if (wanted.empty()) return;
        std::vector<Result> results = sendWithWaiting(readsAhead(wanted));
        keepAhead(wanted, results, mAhead, mAskedAhead);
    }

    bool mayRunAgain() const override { return true; }
    bool readsAhead() const override { return true; }
    bool carriesNotices() const override { return true; }

    void postNotices(const std::vector<std::pair<std::string, Json>>& notices) override { mNotices.post(notices); }

    std::vector<std::pair<std::int64_t, Json>> noticesFor(const std::string& recipient, std::int64_t after) override {
        return mNotices.noticesFor(recipient, after);
    }

    std::int64_t lastNoticeNumber() override { return mNotices.lastNumber(); }

    std::optional<std::vector<std::string>> awaitNotices(
        std::chrono::milliseconds timeout, const std::function<bool(const std::string&)>& awaited) override {
        return mNotices.await(timeout, awaited);
    }

    void purgeNotices() override {
        mNotices.purge();
        execute(R"(DELETE FROM "addressCounts" WHERE "countedAt" < now() - interval '2 minutes')", {});
    }

    std::optional<int> countByAddress(const std::string& key, std::int64_t minute, int added) override {
        Parameters parameters;
        parameters.add(key);
        parameters.add(std::to_string(minute));
        if (added == 0) {
            const Result found =
                execute(R"(SELECT CASE WHEN minute = $2 THEN count ELSE 0 END FROM "addressCounts" WHERE key = $1)",
                        parameters);
            return PQntuples(found.get()) == 0 ? 0 : std::stoi(PQgetvalue(found.get(), 0, 0));
        }
        parameters.add(std::to_string(added));
        // One statement, so that servers counting at once each add theirs; a new minute starts the count again.
        const Result counted = execute(R"(
            INSERT INTO "addressCounts" AS counts (key, minute, count) VALUES ($1, $2, $3)
            ON CONFLICT (key) DO UPDATE SET
                count = CASE WHEN counts.minute = $2 THEN counts.count + $3 ELSE $3 END, minute = $2, "countedAt" = now()
            RETURNING count)",
                                       parameters);
        return std::stoi(PQgetvalue(counted.get(), 0, 0));
    }

    void backUp(const std::filesystem::path&) override {
        throw std::runtime_error(
            "the server backs up only its own SQLite file: back up a PostgreSQL database with pg_dump, such as "
            "`pg_dump --format=custom --file brackmoor.dump postgresql://...`");
    }

private:
    struct Deeper {
        explicit Deeper(int& depth) : mDepth(++depth) {}
        ~Deeper() { --mDepth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
        int& mDepth;
    };

    using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

    static Connection connect(const std::string& url) {
        // The URL comes last, so that what it says wins.
        const std::array<const char*, 6> keywords = {"connect_timeout",  "tcp_user_timeout", "options",
                                                     "application_name", "dbname",           nullptr};
        const std::array<const char*, 6> values = {CONNECT_TIMEOUT_S,  TCP_USER_TIMEOUT_MS, SESSION_OPTIONS,
                                                   "brackmoor-server", url.c_str(),         nullptr};
        Connection connection(PQconnectdbParams(keywords.data(), values.data(), /*expand_dbname=*/1), &PQfinish);
        if (!connection) throw StorageUnavailable("out of memory for a database connection");
        if (PQstatus(connection.get()) != CONNECTION_OK) throw StorageUnavailable(describeFailure(connection.get()));
        return connection;
    }

    /// Names the database without the password that the URL may hold.
    static std::string describeFailure(PGconn* connection) {
        return fmt::format("cannot reach the database {} on {}:{} as {}: {}", PQdb(connection), PQhost(connection),
                           PQport(connection), PQuser(connection), oneLine(PQerrorMessage(connection)));
    }

    /// A lost connection is taken up again, unless a transaction was under way on it: that one has failed, and its
    /// COMMIT must not go to a new connection, which would take it for a success. A transaction of which nothing has
    /// gone out yet has not begun on the database, and goes to the new one. The new one listens to nothing.
    void reconnectIfLost() {
        if (PQstatus(mConnection.get()) == CONNECTION_OK) return;
        if (mTransactions > 0 && mBegun) {
            throw StorageUnavailable("the connection to the database was lost in a transaction");
        }
        mPipeline.forget();
        mNotices.connectionLost();
        PQreset(mConnection.get());
        if (PQstatus(mConnection.get()) != CONNECTION_OK) throw StorageUnavailable(describeFailure(mConnection.get()));
    }

    /// The outermost transaction. Its BEGIN goes out with its first statement, and, where `writesLater` allows, each
    /// write goes out with the next statement whose answer is needed, or with the COMMIT: should one of them fail, the
    /// work runs again with each write sent at once.
    void run(const std::function<void()>& work, bool writesLater, const Following& following) {
        if (mDepth > 0) return transactWithin(work);
        for (int attempt = 1;;) {
            try {
                start(writesLater);
                const Deeper transaction(mTransactions);
                {
                    const Deeper deeper(mDepth);
                    work();
                }
                commitAndAnnounce(following);
                return;
            } catch (const LateFailure&) {
                abandon();
                writesLater = false;
            } catch (const Clash& clash) {
                abandon();
                if (attempt == MAX_ATTEMPTS) throw StorageUnavailable(clash.what());
                std::this_thread::sleep_for(RETRY_PAUSE * attempt);
                ++attempt;
            } catch (...) {
                abandon();
                throw;
            }
        }
    }

    /// A batch goes on with the transaction that the one before began for it, if any; anything else ends that one.
    void start(bool writesLater) {
        collectNext(/*keep=*/true);
        mNotices.forgetAnnounced();
        mSavepointsDue.clear();
        mWaiting.clear();
        const bool begunAhead = std::exchange(mBegunAhead, false);
        mAhead = std::exchange(mNextAhead, {});
        mAskedAhead = std::exchange(mNextAskedAhead, {});
        mBegun = begunAhead && writesLater;
        if (!mBegun) {
            mAhead.clear();
            mAskedAhead.clear();
            if (begunAhead) rollBack("ROLLBACK");
            mWaiting.push_back({"BEGIN", {}, /*prepared=*/false});
        }
        mWritesLater = writesLater;
    }

    void abandon() {
        mWaiting.clear();
        mSavepointsDue.clear();
        mAhead.clear();
        mAskedAhead.clear();
        dropBegunAhead();
        rollBack("ROLLBACK");
    }

    /// A transaction begun for a batch that is not to come after all. It ends with the next statement's ROLLBACK, or
    /// with its own.
    void dropBegunAhead() {
        collectNext(/*keep=*/false);
        mNextAhead.clear();
        mNextAskedAhead.clear();
        if (std::exchange(mBegunAhead, false)) rollBack("ROLLBACK");
    }

    /// The reads that lock the records named, a statement for each table, in the tables' order.
    std::vector<Statement> readsAhead(const std::map<std::string, std::set<std::string>>& wanted) const {
        std::vector<Statement> reads;
        for (const auto& [name, ids] : wanted) {
            Parameters parameters;
            parameters.add(Json(ids).dump());
            reads.push_back({table(name).lockAheadSql, std::move(parameters)});
        }
        return reads;
    }

    void keepAhead(const std::map<std::string, std::set<std::string>>& wanted, std::vector<Result>& results,
                   std::map<Key, std::string>& ahead, std::set<Key>& asked) {
        auto target = wanted.begin();
        for (Result& result : results) {
            const Result found = check(std::move(result));
            for (int row = 0; row < PQntuples(found.get()); ++row)
                ahead.insert_or_assign({target->first, PQgetvalue(found.get(), row, 0)},
                                       PQgetvalue(found.get(), row, 1));
            for (const std::string& id : target->second) asked.insert({target->first, id});
            ++target;
        }
    }

    /// A nested transaction's savepoint goes out with its first statement, and none for one that sends none. It is
    /// never released, which would cost a round trip and change nothing: the outermost transaction's commit takes it.
    /// Each depth has a name of its own, so that undoing one undoes every one begun inside it.
    void transactWithin(const std::function<void()>& work) {
        if (mWritesLater) return transactWithinBatch(work);
        const int depth = mDepth;
        mSavepointsDue.push_back(depth);
        const auto stillDue = [&] {
            if (mSavepointsDue.empty() || mSavepointsDue.back() != depth) return false;
            mSavepointsDue.pop_back();
            return true;
        };
        try {
            {
                const Deeper deeper(mDepth);
                work();
            }
            stillDue();
        } catch (const Clash&) {
            throw;  // the whole transaction runs again
        } catch (...) {
            if (!stillDue()) undoWithin(depth);
            throw;
        }
    }

    /// In a batch whose writes wait, a nested transaction takes no savepoint. A savepoint is a transaction of the
    /// database's own, and the write in it of a record that the batch locked ahead makes the database keep both the
    /// batch's lock and the write on the row, as a list of transactions of its own: that cost it more than the write.
    /// A nested transaction that fails with none of its writes gone out has them only dropped; one that has sent any,
    /// or whose statement failed in the database, has the batch run again with each write sent at once, each then in
    /// its savepoint, as a write that fails once it has gone out does.
    void transactWithinBatch(const std::function<void()>& work) {
        const std::size_t waitingBefore = mWaiting.size();
        const std::uint64_t sendsBefore = mSends;
        const std::uint64_t writesBefore = mWritesMade;
        try {
            const Deeper deeper(mDepth);
            work();
        } catch (const Clash&) {
            throw;  // the whole transaction runs again
        } catch (const StorageUnavailable&) {
            throw;  // with the database, the whole transaction is lost
        } catch (...) {
            // Whatever went out has emptied the queue, so what waits now is the nested transaction's own.
            const std::size_t ownFrom = mSends == sendsBefore ? waitingBefore : 0;
            const std::size_t unsent = mWaiting.size() - ownFrom;
            if (mWritesMade - writesBefore > unsent || PQtransactionStatus(mConnection.get()) == PQTRANS_INERROR)
                throw LateFailure();
            mWaiting.erase(mWaiting.begin() + static_cast<std::ptrdiff_t>(ownFrom), mWaiting.end());
            mWritesMade -= unsent;
            throw;
        }
    }

    /// Where the nested transaction's savepoint has not gone out, neither has anything after it, which is then only
    /// dropped. Otherwise everything that waits came after it.
    void undoWithin(int depth) {
        for (auto statement = mWaiting.rbegin(); statement != mWaiting.rend(); ++statement) {
            if (statement->savepoint == depth) {
                mWaiting.erase(std::prev(statement.base()), mWaiting.end());
                return;
            }
        }
        mWaiting.clear();
        rollBack(fmt::format("ROLLBACK TO nested{0}; RELEASE nested{0}", depth).c_str());
    }

    void queueDueSavepoints() {
        for (const int depth : std::exchange(mSavepointsDue, {}))
            mWaiting.push_back({fmt::format("SAVEPOINT nested{}", depth), {}, /*prepared=*/false, depth});
    }

    /// Sends what waits, then `statements`, in one round trip, and answers the results of `statements` unchecked; what
    /// waited must all have succeeded. Where nothing of the transaction had gone out before and the connection turns
    /// out lost, as when the database ended it while it was idle, all of it goes once more on a new connection: the
    /// database has undone whatever of it arrived, as it never goes out with its COMMIT.
    /// Of `statements`, only the first `answeredNow` are waited for; the others' answers come with `collectNext`.
    std::vector<Result> sendWithWaiting(std::vector<Statement> statements,
                                        std::size_t answeredNow = std::numeric_limits<std::size_t>::max()) {
        reconnectIfLost();
        queueDueSavepoints();
        const bool fresh = mTransactions > 0 && !mBegun;
        std::vector<Statement> all = std::exchange(mWaiting, {});
        const auto waited = static_cast<std::ptrdiff_t>(all.size());
        const std::size_t answered = all.size() + std::min(answeredNow, statements.size());
        std::ranges::move(statements, std::back_inserter(all));
        ++mSends;
        std::vector<Result> results = mPipeline.send(mConnection.get(), all, answered);
        if (fresh && PQstatus(mConnection.get()) != CONNECTION_OK) {
            reconnectIfLost();
            results = mPipeline.send(mConnection.get(), all);
        }
        mBegun = mTransactions > 0;
        for (auto result = results.begin(); result != results.begin() + waited; ++result) settle(std::move(*result));
        results.erase(results.begin(), results.begin() + waited);
        return results;
    }

    /// A statement that went out ahead of the one whose answer was needed, and which may have been a write that its
    /// work took as done.
    void settle(Result result) {
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        try {
            check(std::move(result));
        } catch (const Clash&) {
            throw;
        } catch (const StorageUnavailable&) {
            throw;
        } catch (const std::exception&) {
            if (mWritesLater) throw LateFailure();
            throw;
        }
    }

    /// The commit and the announcement of its notices in one round trip. A notice is never announced before its
    /// transaction has committed, so none is for a write that failed; announcing outside the transaction leaves the
    /// commits of different servers free to share a flush to disk. A failed announcement is only logged, as the writes
    /// stand: the players' next polls find their notices.
    ///
    /// Where the next batch waits, its BEGIN and its reads ahead go in the same round trip, in a part of their own
    /// after the announcement's: the database answers them as soon as the commit is on disk, where they would have
    /// taken a round trip of their own once it was. They run after the commit, on its connection, so they see and lock
    /// only what is there once it is, as they would have after it; and the announcement's part ends before the BEGIN,
    /// which would otherwise take it into the next transaction, and hold its notices back until that commits. Should
    /// the commit fail, so has the announcement, and what the next batch began there is undone with the failed
    /// transaction: the next batch then begins afresh, after this one has run again or been answered. Their answers
    /// are taken in only as the next batch begins, so that this batch is answered without waiting for them, nor for
    /// another server that holds one of their records.
    void commitAndAnnounce(const Following& following) {
        mAhead.clear();
        mAskedAhead.clear();
        // Nothing has gone out and nothing but the BEGIN waits: there is nothing to commit.
        if (!mBegun && mWaiting.size() <= 1) {
            mWaiting.clear();
            return;
        }
        // The BEGIN never goes out with the COMMIT, so that a connection found lost with it can be taken up again.
        if (!mBegun) sendWithWaiting({});
        std::vector<Statement> ending;
        ending.push_back({"COMMIT", {}, /*prepared=*/false});
        if (auto announcement = mNotices.announcement()) ending.push_back(std::move(*announcement));
        const std::size_t ended = ending.size();
        mNextWanted = wantedNext(following);
        if (!mNextWanted.empty()) {
            ending.back().endsPart = true;
            ending.push_back({"BEGIN", {}, /*prepared=*/false});
            std::ranges::move(readsAhead(mNextWanted), std::back_inserter(ending));
        }
        std::vector<Result> results = sendWithWaiting(std::move(ending), ended);
        check(std::move(results[0]));
        if (ended > 1) mNotices.announced(results[1]);
    }

    /// The answers to the next batch's BEGIN and reads ahead, which went out behind the last commit, where `keep` has
    /// them kept for that batch. Until they are in, nothing else can go over the connection.
    void collectNext(bool keep) {
        if (!mPipeline.hasRest()) return;
        std::vector<Result> results = mPipeline.rest(mConnection.get());
        const auto wanted = std::exchange(mNextWanted, {});
        if (keep) keepNext(wanted, results);
        if (!mBegunAhead) rollBack("ROLLBACK");
    }

    /// The records that the next batch will read ahead, by table, less those that no table of ours can hold.
    std::map<std::string, std::set<std::string>> wantedNext(const Following& following) const {
        std::map<std::string, std::set<std::string>> wanted;
        if (!following) return wanted;
        for (const RecordKey& key : following()) {
            const auto found = mTables.find(key.collection);
            if (found != mTables.end() && isStorableId(key.id)) wanted[found->second.name].insert(key.id);
        }
        return wanted;
    }

    /// This batch has committed; the next goes on with the transaction begun for it, unless that failed, which leaves
    /// the next batch to begin afresh, as it would have anyway.
    void keepNext(const std::map<std::string, std::set<std::string>>& next, std::vector<Result>& results) {
        const bool begun = PQresultStatus(results.front().get()) == PGRES_COMMAND_OK;
        std::vector<Result> reads(std::make_move_iterator(results.begin() + 1), std::make_move_iterator(results.end()));
        try {
            if (!begun) throw std::runtime_error("the next batch's transaction did not begin");
            keepAhead(next, reads, mNextAhead, mNextAskedAhead);
            mBegunAhead = true;
        } catch (const std::exception& error) {
            fmt::print(stderr, "the next batch begins afresh: {}\n", error.what());
            mNextAhead.clear();
            mNextAskedAhead.clear();
        }
    }

    void rollBack(const char* sql) {
        if (PQstatus(mConnection.get()) != CONNECTION_OK) return;
        if (PQtransactionStatus(mConnection.get()) == PQTRANS_IDLE) return;
        PQclear(PQexec(mConnection.get(), sql));
    }

    /// The database may end a connection while it is idle, which shows only at the next statement. Where that
    /// statement changes nothing (a lone read), it is sent once more on a new connection.
    Result onceMoreIfLost(const std::function<PGresult*()>& send) {
        reconnectIfLost();
        try {
            Result result(send(), &PQclear);
            if (PQstatus(mConnection.get()) == CONNECTION_OK) return result;
        } catch (const StorageUnavailable&) {
            if (PQstatus(mConnection.get()) == CONNECTION_OK) throw;
        }
        reconnectIfLost();
        return Result(send(), &PQclear);
    }

    PGconn* connection() override { return mConnection.get(); }

    void command(const char* sql) override {
        dropBegunAhead();
        reconnectIfLost();
        check(Result(PQexec(mConnection.get(), sql), &PQclear));
    }

    /// In a transaction, the statement goes out with whatever waits.
    Result execute(const std::string& sql, Parameters parameters) override {
        if (mTransactions > 0) {
            if (!sql.starts_with("SELECT")) ++mWritesMade;
            std::vector<Statement> statement;
            statement.push_back({sql, std::move(parameters)});
            return check(std::move(sendWithWaiting(std::move(statement)).front()));
        }
        dropBegunAhead();
        const std::vector<const char*> values = parameters.pointers();
        const auto send = [&] {
            const std::string& name = mPipeline.prepared(mConnection.get(), sql, parameters.count());
            return PQexecPrepared(mConnection.get(), name.c_str(), parameters.count(), values.data(), nullptr, nullptr,
                                  /*resultFormat=*/0);
        };
        if (sql.starts_with("SELECT")) return check(onceMoreIfLost(send));
        reconnectIfLost();
        return check(Result(send(), &PQclear));
    }

    /// A write whose answer is not needed: where the transaction allows, it waits for the next statement.
    void executeLater(const std::string& sql, Parameters parameters) override {
        if (mTransactions == 0 || !mWritesLater) {
            execute(sql, std::move(parameters));
            return;
        }
        queueDueSavepoints();
        mWaiting.push_back({sql, std::move(parameters)});
        ++mWritesMade;
    }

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
        const Result found = execute(Together::sqlFor(asked), std::move(parameters));
        mTogether.keep(asked, found.get());
    }

    /// What `readTogether` fetched of the record, where it is outside a transaction.
    std::optional<std::optional<std::string>> takeTogether(const Table& source, const std::string& id) {
        if (mTransactions > 0) return std::nullopt;
        return mTogether.take({source.name, id});
    }

    /// Answers a result that succeeded; turns a failure into what the server makes of it.
    Result check(Result result) {
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;

        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        const std::string message = oneLine(PQerrorMessage(mConnection.get()));
        if (PQstatus(mConnection.get()) != CONNECTION_OK || !state) throw StorageUnavailable(message);
        // A server that shuts down or has too many clients, a statement that ran out of time.
        if (startsWith(state, "08") || startsWith(state, "53") || startsWith(state, "57")) {
            throw StorageUnavailable(message);
        }
        if (startsWith(state, "40001") || startsWith(state, "40P01")) {
            // Only a transaction can run again; a lone statement has the request tried again.
            if (mTransactions == 0) throw StorageUnavailable(message);
            throw Clash(message);
        }
        require(!startsWith(state, "23505"), Status::Conflict, "such a record exists already");
        // Such as a text with the character 0, which PostgreSQL cannot store.
        require(!startsWith(state, "22") && !startsWith(state, "23"), Status::BadRequest, "a value cannot be stored");
        throw std::runtime_error(message);
    }

    const Table& table(std::string_view collection) const {
        const auto found = mTables.find(collection);
        require(found != mTables.end(), Status::NotFound, "no such collection");
        return found->second;
    }

    std::string store(const Table& target, std::string Table::*sql, const Json& record) {
        std::string document = record.dump();
        require(document.size() <= MAX_RECORD_BYTES, Status::TooLarge, "the record is too large");
        Parameters parameters;
        parameters.add(textAt(record, "_id"));
        parameters.add(document);
        for (const Column& column : target.columns) parameters.add(column, valueAt(record, column.name));
        mAhead.erase({target.name, textAt(record, "_id")});
        executeLater(target.*sql, std::move(parameters));
        return document;
    }

    Connection mConnection;
    std::map<std::string, Table, std::less<>> mTables;
    Pipeline mPipeline{[this](Result result) { return check(std::move(result)); }};
    int mTransactions = 0;  ///< 1 from the outermost transaction's BEGIN to its end
    int mDepth = 0;         ///< of transactions under way, while their work runs

    std::vector<int> mSavepointsDue;  ///< the depths of nested transactions whose savepoints are not yet sent
    /// Of the transaction under way, what has not gone out yet: its BEGIN, savepoints, and writes that wait.
    std::vector<Statement> mWaiting;
    bool mBegun = false;            ///< something of the transaction under way has gone out
    bool mWritesLater = false;      ///< its writes wait for the next statement whose answer is needed
    std::uint64_t mSends = 0;       ///< round trips of statements that went out in transactions
    std::uint64_t mWritesMade = 0;  ///< writes that transactions sent or queued, less those dropped
    /// The records that the transaction under way read ahead and locked, as stored, less those it has written since.
    std::map<Key, std::string> mAhead;
    std::set<Key> mAskedAhead;  ///< the records that it read ahead, found or not
    /// A transaction begun behind the last commit for the next batch, and the records that it read ahead.
    bool mBegunAhead = false;
    std::map<std::string, std::set<std::string>> mNextWanted;  ///< by table, until their answers are in
    std::map<Key, std::string> mNextAhead;
    std::set<Key> mNextAskedAhead;
    Together mTogether;  ///< outside a transaction, what `readTogether` fetched and no read has taken yet

    Notices mNotices{*this};
};

}  // namespace

std::unique_ptr<Storage> openPostgresStorage(const std::string& url) {
    return std::make_unique<PostgresStorage>(url);
}

}  // namespace brackmoor::server
