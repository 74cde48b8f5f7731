#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/base/Crypto.h"
#include "server/base/Json.h"
#include "server/storage/Query.h"

namespace brackmoor::server {

/// The database cannot be reached just now. The request is answered 503 at once, and the next one tries again.
class StorageUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One record, by its collection and its `_id`.
struct RecordKey {
    std::string collection;
    std::string id;
};

/// What a poll finds of one player's push notices.
struct FoundNotices {
    std::vector<std::pair<std::int64_t, Json>> notices;  ///< by number, oldest first; one transaction's share theirs
    std::int64_t readThrough = 0;  ///< every notice numbered up to this one is among them, or at or below `after`
    std::int64_t newest = 0;       ///< no cursor handed out so far is above this one
    std::int64_t forgotten = 0;    ///< notices numbered up to this one may have been forgotten
};

/// Whether reads ahead wait for the records that another transaction holds, or pass them over. Passed over, they are
/// left out until a read of one waits for it. Those that wait lock their records in one order, which every server
/// keeps; those that pass wait for nothing.
enum class HeldRecords { Awaited, Passed };

/// Everything that the server keeps: JSON records in named collections, each with a text `_id`.
/// One object is one connection and belongs to one thread; any number of them may share the same data.
class Storage {
public:
    virtual ~Storage() = default;

    static std::string newId() { return randomHex(12); }

    virtual std::optional<Json> read(std::string_view collection, const std::string& id) = 0;

    /// The record written out as JSON, for whoever only passes it on or looks at a few of its fields: a storage that
    /// keeps records as text hands that over without parsing it.
    virtual std::optional<std::string> readText(std::string_view collection, const std::string& id) {
        auto record = read(collection, id);
        if (!record) return std::nullopt;
        return writeJson(*record, Json::error_handler_t::replace);
    }

    /// Only the fields that the schema lists for the collection can be tested or sorted by.
    virtual std::vector<Json> search(std::string_view collection, const Query& query) = 0;

    /// Answers the record as stored, with a new `_id` unless it brought one.
    /// Like `update`, refuses a record that is too large or that would break a uniqueness rule of the schema.
    virtual Json insert(std::string_view collection, Json record) = 0;
    /// Answers the record as it was written out to be stored, which is what a write usually answers its client:
    /// so that it is not written out twice. The record is taken, not copied, since a storage may keep it parsed.
    virtual std::string update(std::string_view collection, Json record) = 0;
    /// The same, for a caller that needs the text only once the outermost transaction has committed, such as a write
    /// that answers it: in a batch, a storage may then put the update off until the batch's end, and write its records
    /// out together there. The text is set by then, unless the transaction fails.
    virtual void updateLater(std::string_view collection, Json record, std::string& text) {
        text = update(collection, std::move(record));
    }
    virtual void remove(std::string_view collection, const std::string& id) = 0;

    /// Runs `work` with no other writer in between, and undoes all of it if it throws. Transactions nest;
    /// when the outermost one returns, its writes are on disk.
    virtual void transact(const std::function<void()>& work) = 0;
    /// The same, for work that starts afresh whenever it runs again, keeping nothing of what it saw, such as a batch
    /// of the players' writes: a storage may then take a write as done before it is, and should one of them fail, undo
    /// everything and run the work once more, each write done at once, so that the one that fails undoes only itself.
    void transactBatch(const std::function<void()>& work) { transactBatch(work, {}); }
    /// The same, where `following`, asked as the batch commits, answers the records that the next batch, already
    /// waiting, will read ahead, or none when no batch waits. A storage that sends its reads elsewhere may begin the
    /// next batch's transaction and read them right behind this commit, in its round trip; the next `transactBatch`
    /// then goes on with that transaction, and anything else ends it. `following` is asked again whenever the batch
    /// runs again, and must then answer the same batch's records.
    virtual void transactBatch(const std::function<void()>& work,
                               const std::function<std::vector<RecordKey>()>& /*following*/) {
        transact(work);
    }
    /// In a transaction: the records that its work is about to read in order to write them. A storage that sends its
    /// reads elsewhere may fetch them all at once, and hold them for this transaction until it ends.
    void readAhead(const std::vector<RecordKey>& keys) { readAhead(keys, HeldRecords::Awaited); }
    /// The same, where `held` says whether a record that another transaction holds is waited for or passed over.
    virtual void readAhead(const std::vector<RecordKey>& /*keys*/, HeldRecords /*held*/) {}
    /// In a transaction, of a record that `readAhead` passed over: whether another transaction held it then, so that
    /// it was not read ahead, and a read of it would wait until that one ends.
    virtual bool heldElsewhere(const RecordKey& /*key*/) const { return false; }
    /// Outside a transaction: runs `work`, whose first read of each of the records named is answered from one round
    /// trip that fetched them all as it began, such as a request's session and the record that its path names. A
    /// storage that sends its reads elsewhere saves a round trip for each but the first; nothing is held after `work`.
    virtual void readTogether(const std::vector<RecordKey>& /*keys*/, const std::function<void()>& work) { work(); }
    /// Whether `readAhead` saves the reads that it is given.
    virtual bool readsAhead() const { return false; }
    /// Whether `transact` may undo `work` and run it again, as when it clashed with another server's: the work must
    /// then find what it started from as it was.
    virtual bool mayRunAgain() const { return false; }
    /// Whether it does so seldom enough that a write's input is better read again from its request then than copied
    /// for it beforehand.
    virtual bool runsAgainSeldom() const { return false; }

    /// Writes a consistent copy of everything to a new file, while others go on reading and writing.
    virtual void backUp(const std::filesystem::path& file) = 0;

    // Push notices, for a database that several servers share, where a player's poll may wait on another server than
    // the one that wrote what the notice tells. A storage that one server has to itself carries none: that server
    // keeps them in memory.

    virtual bool carriesNotices() const { return false; }
    /// In a transaction: keeps each (recipient, notice), numbered so that no notice is ever found below one already
    /// found, and announces the recipients to every server once this one has committed. Nothing is kept or announced
    /// otherwise.
    virtual void postNotices(const std::vector<std::pair<std::string, Json>>& /*notices*/) {}
    /// The recipient's notices numbered above `after`, oldest first, and how far they reach.
    virtual FoundNotices noticesFor(const std::string& /*recipient*/, std::int64_t /*after*/) { return {}; }
    virtual std::int64_t lastNoticeNumber() { return 0; }
    /// Waits up to `timeout` for announcements, and answers their recipients; nothing when some may have been missed,
    /// as when the connection was lost meanwhile. The connection is then one that listens, and good for nothing else.
    /// Announcements for recipients whom `awaited` does not name may be answered later than the others.
    virtual std::optional<std::vector<std::string>> awaitNotices(
        std::chrono::milliseconds /*timeout*/, const std::function<bool(const std::string&)>& /*awaited*/) {
        return std::vector<std::string>();
    }
    /// Forgets the notices that nobody has fetched for a while.
    virtual void purgeNotices() {}

    /// Where servers share the database: adds `added` to how often an address did a thing (the key names both) in the
    /// minute, for all of them, and answers the sum. Nothing where the storage is one server's own: it counts in
    /// memory.
    virtual std::optional<int> countByAddress(const std::string& /*key*/, std::int64_t /*minute*/, int /*added*/) {
        return std::nullopt;
    }

    /// The oldest record that meets the conditions.
    std::optional<Json> findFirst(std::string_view collection, std::vector<Condition> conditions) {
        std::vector<Json> found = search(collection, {.conditions = std::move(conditions), .limit = 1});
        if (found.empty()) return std::nullopt;
        return std::optional<Json>(std::in_place, std::move(found.front()));
    }
};

}  // namespace brackmoor::server
