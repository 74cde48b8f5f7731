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
/// two polls, or whose answer was lost, still arrives. A player who has not polled for a while is absent: notices for
/// them are dropped.
///
/// On a storage of one server's own, notices go from memory to memory. On a database that several servers share, they
/// are kept in it by the transaction of the write that caused them, numbered by it, and announced by it to every
/// server, whichever holds the player's poll; the hub then keeps only the held polls and a copy of what it fetched for
/// them.
///
/// Each held poll keeps a connection open, so the hub holds only so many in all; a poll beyond them is answered 503 at
/// once, and the game polls again a while later.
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
    void poll(const std::string& player, std::int64_t cursor, Responder respond, Storage& storage);

    /// In the transaction of the writes that caused them, where the storage carries notices.
    void keep(const std::vector<Notice>& notices, Storage& storage);
    /// Once those writes are on disk, where it does not.
    void send(const Notice& notice);

    /// Ends the polls that are due, and forgets old notices and absent players. Call it regularly.
    void expire();

private:
    using Time = std::chrono::steady_clock::time_point;

    struct Letter {
        std::int64_t number;
        Json payload;
        Time sent;
    };
    struct Poll {
        std::int64_t cursor;
        Responder respond;
        Time started;
    };
    struct Mailbox {
        std::vector<Letter> letters;
        std::vector<Poll> polls;  ///< oldest first; one for each device that the player is using
        Time lastSeen;
        std::int64_t fetched = 0;  ///< from the database: every notice up to this number is among the letters
    };

    Response lettersAfter(const Mailbox& mailbox, std::int64_t cursor) const;
    void answerOldestPoll(Mailbox& mailbox);
    void file(Mailbox& mailbox, std::int64_t number, Json payload);

    /// Copies the player's new notices from the database and answers their polls; only where it carries notices.
    void fetch(const std::string& player, Storage& storage);
    void listen(const std::stop_token& stop);

    std::mutex mMutex;
    std::unordered_map<std::string, Mailbox> mMailboxes;
    std::int64_t mLastNumber;
    const std::size_t mMaxHeldPolls;
    std::size_t mHeldPolls = 0;

    std::unique_ptr<Storage> mListener;  ///< only where the storage carries notices
    std::jthread mListening;             // last, so that it stops before the rest goes
};

}  // namespace brackmoor::server
