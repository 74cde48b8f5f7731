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

class SharedStorage;

/// Everything that the server keeps: JSON records in named collections, each with a text `_id`.
/// One object is one connection and belongs to one thread; any number of them may share the same data.
class Storage {
public:
    virtual ~Storage() = default;

    static std::string newId() { return randomHex(12); }

    /// A record whose stored text is damaged fails `read` and `readText` with `DamagedRecord`, and `search` leaves it
    /// out. On PostgreSQL a read inside a transaction locks the record, since whoever reads one there means to write
    /// it: another server's transaction that reads it waits until this one ends.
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
    virtual void transactBatch(const std::function<void()>& work) { transact(work); }

    /// How often a transaction may undo its work and run it again, as when it clashed with another server's or a
    /// batch's write failed at its end. Work that may run again must find what it started from as it was: where that
    /// is often, a write's input is copied before it runs; where seldom, it is read again from its request then.
    enum class Reruns { Never, Seldom, Often };
    virtual Reruns reruns() const { return Reruns::Never; }

    /// Writes a consistent copy of everything to a new file, while others go on reading and writing.
    virtual void backUp(const std::filesystem::path& file) = 0;

    /// What the storage does beside, where several servers share its database; none where it is one server's own.
    virtual SharedStorage* shared() { return nullptr; }

    /// The oldest record that meets the conditions. Throws `DamagedRecord` where that one is damaged.
    std::optional<Json> findFirst(std::string_view collection, std::vector<Condition> conditions) {
        std::vector<Json> found =
            search(collection, {.conditions = std::move(conditions), .limit = 1, .damagedFails = true});
        if (found.empty()) return std::nullopt;
        return std::optional<Json>(std::in_place, std::move(found.front()));
    }
};

/// Whether reads ahead wait for the records that another transaction holds, or pass them over. Passed over, they are
/// left out until a read of one waits for it. Those that wait lock their records in one order, which every server
/// keeps; those that pass wait for nothing.
enum class HeldRecords { Awaited, Passed };

/// What a poll finds of one player's push notices.
struct FoundNotices {
    std::vector<std::pair<std::int64_t, Json>> notices;  ///< by number, oldest first; one transaction's share theirs
    std::int64_t readThrough = 0;  ///< every notice numbered up to this one is among them, or at or below `after`
    std::int64_t newest = 0;       ///< no cursor handed out so far is above this one
    std::int64_t forgotten = 0;    ///< notices numbered up to this one may have been forgotten
};

/// What a storage must do beside, where several servers share one database over the network, on the same connection
/// as its `Storage`. There each read is a round trip, so the writer fetches a batch's records at once and a reader a
/// request's session with its record; other servers' transactions hold records, which a batch may pass over; and what
/// one server writes or counts the others must see: notices for the polls waiting on them, and counts by address.
class SharedStorage {
public:
    virtual ~SharedStorage() = default;

    /// In a transaction: the records that its work is about to read in order to write them, fetched all at once and
    /// held for this transaction until it ends. `held` says whether a record that another transaction holds is
    /// waited for or passed over.
    virtual void readAhead(const std::vector<RecordKey>& keys, HeldRecords held) = 0;
    void readAhead(const std::vector<RecordKey>& keys) { readAhead(keys, HeldRecords::Awaited); }
    /// In a transaction, of a record that `readAhead` passed over: whether another transaction held it then, so that
    /// it was not read ahead, and a read of it would wait until that one ends.
    virtual bool heldElsewhere(const RecordKey& key) const = 0;
    /// Outside a transaction: runs `work`, whose first read of each of the records named is answered from one round
    /// trip that fetched them all as it began, such as a request's session and the record that its path names.
    /// Nothing is held after `work`.
    virtual void readTogether(const std::vector<RecordKey>& keys, const std::function<void()>& work) = 0;
    /// `Storage::transactBatch`, where `following`, asked as the batch commits, answers the records that the next
    /// batch, already waiting, will read ahead, or none when no batch waits: the next batch's transaction may then
    /// begin and read them right behind this commit, in its round trip. The next `transactBatch` goes on with that
    /// transaction, and anything else ends it. `following` is asked again whenever the batch runs again, and must
    /// then answer the same batch's records.
    virtual void transactBatch(const std::function<void()>& work,
                               const std::function<std::vector<RecordKey>()>& following) = 0;

    // Push notices, where a player's poll may wait on another server than the one that wrote what the notice tells.
    // A server that has its storage to itself keeps them in memory instead.

    /// In a transaction: keeps each (recipient, notice), numbered so that no notice is ever found below one already
    /// found, and announces the recipients to every server once this one has committed.
    virtual void postNotices(const std::vector<std::pair<std::string, Json>>& notices) = 0;
    /// The recipient's notices numbered above `after`, oldest first, and how far they reach.
    virtual FoundNotices noticesFor(const std::string& recipient, std::int64_t after) = 0;
    virtual std::int64_t lastNoticeNumber() = 0;
    /// Waits up to `timeout` for announcements, and answers their recipients; nothing when some may have been missed,
    /// as when the connection was lost meanwhile. The connection is then one that listens, and good for nothing else.
    /// Announcements for recipients whom `awaited` does not name may be answered later than the others.
    virtual std::optional<std::vector<std::string>> awaitNotices(
        std::chrono::milliseconds timeout, const std::function<bool(const std::string&)>& awaited) = 0;
    /// Forgets the notices that nobody has fetched for a while, and the counts of minutes gone; a poll from below the
    /// newest notice forgotten is told that it may have missed some.
    virtual void purgeNotices() = 0;

    /// Adds one to how often an address did a thing (the key names both) in the minute, for all servers, unless that
    /// has reached `limit`, in one step; answers whether it added. A server that has its storage to itself counts in
    /// memory instead.
    virtual bool countByAddress(const std::string& key, std::int64_t minute, int limit) = 0;
    /// Takes back one that `countByAddress` added in the same minute.
    virtual void uncountByAddress(const std::string& key, std::int64_t minute) = 0;
};

}  // namespace brackmoor::server
