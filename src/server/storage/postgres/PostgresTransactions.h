#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <libpq-fe.h>

#include "server/storage/Storage.h"
#include "server/storage/postgres/PostgresAnnouncer.h"
#include "server/storage/postgres/PostgresNotices.h"
#include "server/storage/postgres/PostgresParameters.h"
#include "server/storage/postgres/PostgresPipeline.h"
#include "server/storage/postgres/PostgresResult.h"
#include "server/storage/postgres/PostgresStatement.h"
#include "server/storage/postgres/PostgresTable.h"

namespace brackmoor::server::postgres {

/// The storage's connection to the database and what goes over it: a lone statement, and the transactions and batches
/// of writes, with their BEGIN, the reads sent ahead, the savepoints due, the writes that wait, the commit with its
/// notices handed to the announcer and the next batch begun behind it, or the rollback. A lost connection is taken up
/// again where nothing of a transaction has gone out on it. A conflict with another server runs the transaction again,
/// a few times.
class Transactions final : public Notices::Link {
public:
    using Key = std::pair<std::string, std::string>;  ///< a table's name and a record's id
    using Following = std::function<std::vector<RecordKey>()>;
    using Tables = std::map<std::string, Table, std::less<>>;

    /// Connects; throws `StorageUnavailable` where it cannot. `notices` and `tables` are only kept, to be used later.
    /// The recipients of the notices that a transaction commits go to `announcer`; none posts any without one.
    Transactions(const std::string& url, Notices& notices, const Tables& tables, std::shared_ptr<Announcer> announcer);

    /// Runs `work` in the outermost transaction, or in a nested one inside the transaction under way. Where
    /// `writesLater`, its writes wait as a batch's, and `following` names the records of the batch to come next.
    void run(const std::function<void()>& work, bool writesLater, const Following& following);
    void readAhead(const std::vector<RecordKey>& keys, HeldRecords held);

    /// From the outermost transaction's BEGIN to its end.
    bool transacting() const { return mTransactions > 0; }
    /// While a transaction's work runs.
    bool working() const { return mDepth > 0; }
    /// The record as the transaction under way read it ahead, where it did and found it.
    const std::string* aheadOf(const Key& key) const {
        const auto ahead = mAhead.find(key);
        return ahead == mAhead.end() ? nullptr : &ahead->second;
    }
    /// The record is written, and what was read ahead of it no longer holds.
    void forgetAhead(const Key& key) { mAhead.erase(key); }
    /// Whether the transaction under way found the record held by another as it read it ahead, and so left it.
    bool heldElsewhere(const Key& key) const { return mHeld.contains(key); }

    PGconn* connection() override;
    Result execute(const std::string& sql, Parameters parameters) override;
    void executeLater(const std::string& sql, Parameters parameters) override;
    void command(const char* sql) override;

private:
    using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

    void reconnectIfLost();
    void start(bool writesLater);
    void abandon();
    void dropBegunAhead();
    std::vector<Statement> readsAhead(const std::map<std::string, std::set<std::string>>& wanted,
                                      HeldRecords held) const;
    void keepAhead(const std::map<std::string, std::set<std::string>>& wanted, std::vector<Result>& results,
                   std::map<Key, std::string>& ahead, std::set<Key>& asked, std::set<Key>& held);
    void transactWithin(const std::function<void()>& work);
    void transactWithinBatch(const std::function<void()>& work);
    void undoWithin(int depth);
    void queueDueSavepoints();
    std::vector<Result> sendWithWaiting(std::vector<Statement> statements,
                                        std::size_t answeredNow = std::numeric_limits<std::size_t>::max());
    void settle(Result result);
    void commitAndAnnounce(const Following& following);
    void collectNext(bool keep);
    std::map<std::string, std::set<std::string>> wantedNext(const Following& following) const;
    void keepNext(const std::map<std::string, std::set<std::string>>& next, std::vector<Result>& results);
    void rollBack(const char* sql);
    Result onceMoreIfLost(const std::function<Result()>& send);
    Result check(Result result);

    Connection mConnection;
    Notices& mNotices;
    const Tables& mTables;
    std::shared_ptr<Announcer> mAnnouncer;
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
    std::set<Key> mHeld;        ///< of those, the ones that another transaction held, which it did not wait for
    /// A transaction begun behind the last commit for the next batch, and the records that it read ahead.
    bool mBegunAhead = false;
    std::map<std::string, std::set<std::string>> mNextWanted;  ///< by table, until their answers are in
    std::map<Key, std::string> mNextAhead;
    std::set<Key> mNextAskedAhead;
    std::set<Key> mNextHeld;
};

}  // namespace brackmoor::server::postgres
