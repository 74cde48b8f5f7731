#include "server/storage/postgres/PostgresTransactions.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <thread>

#include <fmt/format.h>

#include "server/base/Refusal.h"
#include "server/storage/postgres/PostgresAnswer.h"
#include "server/storage/postgres/PostgresClash.h"
#include "server/storage/postgres/PostgresLateFailure.h"

namespace brackmoor::server::postgres {
namespace {

using namespace std::chrono_literals;

// A conflict with another server's transaction is met by running the whole transaction again, a few times.
constexpr int MAX_ATTEMPTS = 5;
constexpr auto RETRY_PAUSE = 10ms;

// Without an answer within these, the database counts as lost, and the request is answered 503 before the client's
// patience runs out. The database's own settings in the URL win over these. It ends a transaction of ours that has
// waited on us for long, as one whose server has gone would: its row locks would hold up other servers' writes, and
// polls wait for every older transaction to end.
constexpr auto CONNECT_TIMEOUT_S = "2";
constexpr std::chrono::seconds CONNECT_TIME_LIMIT{2};
constexpr auto TCP_USER_TIMEOUT_MS = "5000";
constexpr auto SESSION_OPTIONS =
    "-c statement_timeout=5000 -c idle_in_transaction_session_timeout=10000 -c client_min_messages=warning";

struct Deeper {
    explicit Deeper(int& depth) : mDepth(++depth) {}
    ~Deeper() { --mDepth; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;
    int& mDepth;
};

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

/// Names the database without the password that the URL may hold.
std::string describeFailure(PGconn* connection) {
    return fmt::format("cannot reach the database {} on {}:{} as {}: {}", PQdb(connection), PQhost(connection),
                       PQport(connection), PQuser(connection), oneLine(PQerrorMessage(connection)));
}

Connection connect(const std::string& url) {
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

}  // namespace

Transactions::Transactions(const std::string& url, Notices& notices, const Tables& tables,
                           std::shared_ptr<Announcer> announcer)
    : mConnection(connect(url)), mNotices(notices), mTables(tables), mAnnouncer(std::move(announcer)) {}

/// All in one round trip, which takes the transaction's BEGIN along. Where the records are awaited, each table's are
/// locked in the order of their ids, so that two servers that lock some of the same records never hold one that the
/// other waits for. Where they are passed over, one that another transaction holds is only named held.
void Transactions::readAhead(const std::vector<RecordKey>& keys, HeldRecords held) {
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
    std::vector<Result> results = sendWithWaiting(readsAhead(wanted, held));
    keepAhead(wanted, results, mAhead, mAskedAhead, mHeld);
}

/// A lost connection is taken up again, unless a transaction was under way on it: that one has failed, and its
/// COMMIT must not go to a new connection, which would take it for a success. A transaction of which nothing has
/// gone out yet has not begun on the database, and goes to the new one. The new one listens to nothing.
/// Nothing goes out for a moment after the database was silent, on any connection.
void Transactions::reconnectIfLost() {
    if (wentSilentLately()) throw StorageUnavailable("the database did not answer in time");
    if (PQstatus(mConnection.get()) == CONNECTION_OK) return;
    if (mTransactions > 0 && mBegun) {
        throw StorageUnavailable("the connection to the database was lost in a transaction");
    }
    mPipeline.forget();
    mNotices.connectionLost();
    const auto start = std::chrono::steady_clock::now();
    PQreset(mConnection.get());
    if (PQstatus(mConnection.get()) == CONNECTION_OK) return;
    // A database that takes connections but never answers them is as silent as one that stopped answering.
    if (std::chrono::steady_clock::now() - start >= CONNECT_TIME_LIMIT) giveUp(mConnection.get());
    throw StorageUnavailable(describeFailure(mConnection.get()));
}

/// The outermost transaction. Its BEGIN goes out with its first statement, and, where `writesLater` allows, each
/// write goes out with the next statement whose answer is needed, or with the COMMIT: should one of them fail, the
/// work runs again with each write sent at once.
void Transactions::run(const std::function<void()>& work, bool writesLater, const Following& following) {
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
void Transactions::start(bool writesLater) {
    collectNext(/*keep=*/true);
    mNotices.forgetAnnounced();
    mSavepointsDue.clear();
    mWaiting.clear();
    const bool begunAhead = std::exchange(mBegunAhead, false);
    mAhead = std::exchange(mNextAhead, {});
    mAskedAhead = std::exchange(mNextAskedAhead, {});
    mHeld = std::exchange(mNextHeld, {});
    mBegun = begunAhead && writesLater;
    if (!mBegun) {
        mAhead.clear();
        mAskedAhead.clear();
        mHeld.clear();
        if (begunAhead) rollBack("ROLLBACK");
        mWaiting.push_back({"BEGIN", {}, /*prepared=*/false});
    }
    mWritesLater = writesLater;
}

void Transactions::abandon() {
    mWaiting.clear();
    mSavepointsDue.clear();
    mAhead.clear();
    mAskedAhead.clear();
    mHeld.clear();
    dropBegunAhead();
    rollBack("ROLLBACK");
}

/// A transaction begun for a batch that is not to come after all. It ends with the next statement's ROLLBACK, or
/// with its own.
void Transactions::dropBegunAhead() {
    collectNext(/*keep=*/false);
    mNextAhead.clear();
    mNextAskedAhead.clear();
    mNextHeld.clear();
    if (std::exchange(mBegunAhead, false)) rollBack("ROLLBACK");
}

/// The reads that lock the records named, a statement for each table, in the tables' order.
std::vector<Statement> Transactions::readsAhead(const std::map<std::string, std::set<std::string>>& wanted,
                                                HeldRecords held) const {
    std::vector<Statement> reads;
    for (const auto& [name, ids] : wanted) {
        Parameters parameters;
        parameters.add(Json(ids).dump());
        const Table& table = mTables.at(name);
        reads.push_back(
            {held == HeldRecords::Awaited ? table.lockAheadSql : table.passAheadSql, std::move(parameters)});
    }
    return reads;
}

void Transactions::keepAhead(const std::map<std::string, std::set<std::string>>& wanted, std::vector<Result>& results,
                             std::map<Key, std::string>& ahead, std::set<Key>& asked, std::set<Key>& held) {
    auto target = wanted.begin();
    for (Result& result : results) {
        const Result found = check(std::move(result));
        for (int row = 0; row < PQntuples(found.get()); ++row) {
            Key key{target->first, PQgetvalue(found.get(), row, 0)};
            if (PQgetisnull(found.get(), row, 1)) {
                held.insert(std::move(key));
            } else {
                ahead.insert_or_assign(std::move(key), PQgetvalue(found.get(), row, 1));
            }
        }
        for (const std::string& id : target->second) asked.insert({target->first, id});
        ++target;
    }
}

/// A nested transaction's savepoint goes out with its first statement, and none for one that sends none. It is
/// never released, which would cost a round trip and change nothing: the outermost transaction's commit takes it.
/// Each depth has a name of its own, so that undoing one undoes every one begun inside it.
void Transactions::transactWithin(const std::function<void()>& work) {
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
/// batch's lock and the write on the row, as a list of transactions of its own, which costs it more than the write.
/// A nested transaction that fails with none of its writes gone out has them only dropped; one that has sent any,
/// or whose statement failed in the database, has the batch run again with each write sent at once, each then in
/// its savepoint, as a write that fails once it has gone out does.
void Transactions::transactWithinBatch(const std::function<void()>& work) {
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
void Transactions::undoWithin(int depth) {
    for (auto statement = mWaiting.rbegin(); statement != mWaiting.rend(); ++statement) {
        if (statement->savepoint == depth) {
            mWaiting.erase(std::prev(statement.base()), mWaiting.end());
            return;
        }
    }
    mWaiting.clear();
    rollBack(fmt::format("ROLLBACK TO nested{0}; RELEASE nested{0}", depth).c_str());
}

void Transactions::queueDueSavepoints() {
    for (const int depth : std::exchange(mSavepointsDue, {}))
        mWaiting.push_back({fmt::format("SAVEPOINT nested{}", depth), {}, /*prepared=*/false, depth});
}

/// Sends what waits, then `statements`, in one round trip, and answers the results of `statements` unchecked; what
/// waited must all have succeeded. Where nothing of the transaction had gone out before and the connection turns
/// out lost, as when the database ended it while it was idle, all of it goes once more on a new connection: the
/// database has undone whatever of it arrived, as it never goes out with its COMMIT.
/// Of `statements`, only the first `answeredNow` are waited for; the others' answers come with `collectNext`.
std::vector<Result> Transactions::sendWithWaiting(std::vector<Statement> statements, std::size_t answeredNow) {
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
void Transactions::settle(Result result) {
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

/// The commit, and once it is on disk, its notices' recipients handed to the announcer. A notice is never announced
/// before its transaction has committed, so none is for a write that failed; announcing outside the transaction leaves
/// the commits of different servers free to share a flush to disk.
///
/// Where the next batch waits, its BEGIN and its reads ahead go in the same round trip, in a part of their own
/// after the commit's: the database answers them as soon as the commit is on disk, where they would have
/// taken a round trip of their own once it was. They run after the commit, on its connection, so they see and lock
/// only what is there once it is, as they would have after it. Should the commit fail, what the next batch began
/// there is undone with the failed transaction: the next batch then begins afresh, after this one has run again or
/// been answered. Their answers are taken in only as the next batch begins, so that this batch is answered without
/// waiting for them, nor for another server that holds one of their records.
void Transactions::commitAndAnnounce(const Following& following) {
    mAhead.clear();
    mAskedAhead.clear();
    mHeld.clear();
    // Nothing has gone out and nothing but the BEGIN waits: there is nothing to commit.
    if (!mBegun && mWaiting.size() <= 1) {
        mWaiting.clear();
        return;
    }
    // The BEGIN never goes out with the COMMIT, so that a connection found lost with it can be taken up again.
    if (!mBegun) sendWithWaiting({});
    std::vector<Statement> ending;
    ending.push_back({"COMMIT", {}, /*prepared=*/false});
    mNextWanted = wantedNext(following);
    if (!mNextWanted.empty()) {
        ending.back().endsPart = true;
        ending.push_back({"BEGIN", {}, /*prepared=*/false});
        // They pass over the records that another transaction holds: the next batch leaves their writes for later.
        std::ranges::move(readsAhead(mNextWanted, HeldRecords::Passed), std::back_inserter(ending));
    }
    std::vector<Result> results = sendWithWaiting(std::move(ending), 1);
    check(std::move(results[0]));
    const std::set<std::string> recipients = mNotices.takeAnnounced();
    if (mAnnouncer) mAnnouncer->announce(recipients);
}

/// The answers to the next batch's BEGIN and reads ahead, which went out behind the last commit, where `keep` has
/// them kept for that batch. Until they are in, nothing else can go over the connection.
void Transactions::collectNext(bool keep) {
    if (!mPipeline.hasRest()) return;
    std::vector<Result> results = mPipeline.rest(mConnection.get());
    const auto wanted = std::exchange(mNextWanted, {});
    if (keep) keepNext(wanted, results);
    if (!mBegunAhead) rollBack("ROLLBACK");
}

/// The records that the next batch will read ahead, by table, less those that no table of ours can hold.
std::map<std::string, std::set<std::string>> Transactions::wantedNext(const Following& following) const {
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
void Transactions::keepNext(const std::map<std::string, std::set<std::string>>& next, std::vector<Result>& results) {
    const bool begun = PQresultStatus(results.front().get()) == PGRES_COMMAND_OK;
    std::vector<Result> reads(std::make_move_iterator(results.begin() + 1), std::make_move_iterator(results.end()));
    try {
        if (!begun) throw std::runtime_error("the next batch's transaction did not begin");
        keepAhead(next, reads, mNextAhead, mNextAskedAhead, mNextHeld);
        mBegunAhead = true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "the next batch begins afresh: {}\n", error.what());
        mNextAhead.clear();
        mNextAskedAhead.clear();
        mNextHeld.clear();
    }
}

/// A database that was silent a moment ago would keep the rollback waiting as long again; leaving the connection ends
/// the transaction on the database too.
void Transactions::rollBack(const char* sql) {
    if (PQstatus(mConnection.get()) != CONNECTION_OK) return;
    if (PQtransactionStatus(mConnection.get()) == PQTRANS_IDLE) return;
    if (wentSilentLately()) return giveUp(mConnection.get());
    lastResult(mConnection.get(), PQsendQuery(mConnection.get(), sql));
}

/// The database may end a connection while it is idle, which shows only at the next statement. Where that
/// statement changes nothing (a lone read), it is sent once more on a new connection.
Result Transactions::onceMoreIfLost(const std::function<Result()>& send) {
    reconnectIfLost();
    try {
        Result result = send();
        if (PQstatus(mConnection.get()) == CONNECTION_OK) return result;
    } catch (const StorageUnavailable&) {
        if (PQstatus(mConnection.get()) == CONNECTION_OK) throw;
    }
    reconnectIfLost();
    return send();
}

PGconn* Transactions::connection() {
    return mConnection.get();
}

void Transactions::command(const char* sql) {
    dropBegunAhead();
    reconnectIfLost();
    check(lastResult(mConnection.get(), PQsendQuery(mConnection.get(), sql)));
}

/// In a transaction, the statement goes out with whatever waits.
Result Transactions::execute(const std::string& sql, Parameters parameters) {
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
        return lastResult(mConnection.get(), PQsendQueryPrepared(mConnection.get(), name.c_str(), parameters.count(),
                                                                 values.data(), nullptr, nullptr, /*resultFormat=*/0));
    };
    if (sql.starts_with("SELECT")) return check(onceMoreIfLost(send));
    reconnectIfLost();
    return check(send());
}

/// A write whose answer is not needed: where the transaction allows, it waits for the next statement.
void Transactions::executeLater(const std::string& sql, Parameters parameters) {
    if (mTransactions == 0 || !mWritesLater) {
        execute(sql, std::move(parameters));
        return;
    }
    queueDueSavepoints();
    mWaiting.push_back({sql, std::move(parameters)});
    ++mWritesMade;
}

/// Answers a result that succeeded; turns a failure into what the server makes of it.
Result Transactions::check(Result result) {
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;

    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    // In a pipeline the connection's own message is empty: the result carries what failed.
    const char* failure = PQresultErrorMessage(result.get());
    const std::string message = oneLine(*failure ? failure : PQerrorMessage(mConnection.get()));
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

}  // namespace brackmoor::server::postgres
