#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/base/Json.h"
#include "server/http/Http.h"
#include "server/storage/Storage.h"

namespace brackmoor::server {

struct Notice {
    std::string recipient;
    Json payload;
};

/// Delivers notices by long poll. Safe on any thread.
///
/// Every answer is {"cursor": n, "notices": [...]}, and the next poll names that cursor, so a notice that falls between
/// two polls, or whose answer was lost, still arrives. An answer holds so many notices at most; the next poll, at once,
/// takes the rest. A player who has not polled for a while is absent: notices for them are dropped. Where some that a
/// poll's cursor asks for are gone, the answer says so, "dropped": true, with no notice and the cursor to go on from,
/// so that the game starts afresh. A cursor beyond every one handed out is refused.
///
/// On a storage of one server's own, notices go from memory to memory. On a database that several servers share, they
/// are kept in it by the transaction of the write that caused them, numbered by it, and announced by it to every
/// server, whichever holds the player's poll; the hub then keeps only the held polls and a copy of what it fetched for
/// them.
///
/// Each held poll keeps a connection open, so the hub holds only so many in all; a poll beyond them is answered 503 at
/// once, and the game polls again a while later. A held poll whose client hangs up gives its place back at once.
class PushHub {
public:
    static constexpr std::size_t UNLIMITED = std::numeric_limits<std::size_t>::max();

    /// `connect` gives the connection that listens for announcements, where the storage carries notices.
    explicit PushHub(std::size_t maxHeldPolls = UNLIMITED,
                     const std::function<std::unique_ptr<Storage>()>& connect = {});
    ~PushHub();

    /// Makes the player present, and answers the cursor to poll from.
    Json subscribe(const std::string& player, Storage& storage);

    /// Answers as soon as there is a notice later than the cursor, or with none when the poll has been held too long.
    /// `hangUp`, where there is one, tells of a client that has gone meanwhile.
    void poll(const std::string& player, std::int64_t cursor, Responder respond, Storage& storage,
              const std::shared_ptr<HangUp>& hangUp = {});

    /// In the transaction of the writes that caused them, where the storage carries notices.
    void keep(const std::vector<Notice>& notices, Storage& storage);
    /// Once those writes are on disk, where it does not.
    void send(const Notice& notice);

    /// Ends the polls that are due, and forgets old notices and absent players. Call it regularly.
    void expire();
    /// For a server that stops: answers every held poll now with what it has, and each later poll at once, so that
    /// no player waits on a server that is going and each polls again wherever the next poll goes.
    void release();

private:
    using Time = std::chrono::steady_clock::time_point;

    struct Letter {
        std::int64_t number;
        Json payload;
        Time sent;
    };
    struct Poll {
        std::uint64_t id;
        std::int64_t cursor;
        Responder respond;
        Time started;
        std::weak_ptr<HangUp> hangUp;  ///< which calls the hub back, as long as there is one
    };
    struct Mailbox {
        std::vector<Letter> letters;
        std::vector<Poll> polls;  ///< oldest first; one for each device that the player is using
        Time lastSeen;
        /// Notices up to this number may be missing from the letters: dropped here, or sent while the player was away.
        std::int64_t lost = 0;
        // From the database, as its last read for this player found them:
        std::int64_t fetched = 0;    ///< every notice up to this number is among the letters, or was dropped
        std::int64_t newest = 0;     ///< no cursor handed out was above it
        std::int64_t forgotten = 0;  ///< the database may have forgotten the notices up to it
    };

    /// The player's, made where there is none: with every notice so far missing, on a storage of this server's own.
    Mailbox& mailboxOf(const std::string& player);
    /// From the letters, the next of those after the cursor, or word that some are gone.
    Response lettersAfter(const Mailbox& mailbox, std::int64_t cursor) const;
    /// At most a page of the notices after the cursor, whole transactions, and the cursor for the rest; `through` is
    /// the cursor when none are left.
    static Response pageAfter(const std::vector<Letter>& letters, std::int64_t cursor, std::int64_t through);
    void answerOldestPoll(Mailbox& mailbox);
    void answerPoll(Mailbox& mailbox, std::size_t index);
    void file(Mailbox& mailbox, std::int64_t number, Json payload);
    /// A poll whose client hung up, if it is still held.
    void forgetPoll(const std::string& player, std::uint64_t id);
    /// Where the database carries notices: answers from it a poll whose cursor is below what the hub keeps.
    void answerFromStorage(const std::string& player, std::int64_t cursor, const Responder& respond, Storage& storage);

    /// Copies the player's new notices from the database and answers their polls; only where it carries notices.
    /// Answers whether the player still waits with nothing new found.
    bool fetch(const std::string& player, Storage& storage);
    void listen(const std::stop_token& stop);

    std::mutex mMutex;
    std::unordered_map<std::string, Mailbox> mMailboxes;
    std::int64_t mLastNumber;
    const std::size_t mMaxHeldPolls;
    std::size_t mHeldPolls = 0;
    std::uint64_t mLastPollId = 0;
    bool mReleased = false;

    std::unique_ptr<Storage> mListener;  ///< only where the storage carries notices
    std::jthread mListening;             // last, so that it stops before the rest goes
};

}  // namespace brackmoor::server
