#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/base/Json.h"
#include "server/http/Http.h"

namespace brackmoor::server {

struct Notice {
    std::string recipient;
    Json payload;
};

/// Delivers notices by long poll, from memory. Safe on any thread.
///
/// Every answer is {"cursor": n, "notices": [...]}, and the next poll names that cursor, so a notice that falls between
/// two polls, or whose answer was lost, still arrives. A player who has not polled for a while is absent: notices for
/// them are dropped.
///
/// Each held poll keeps a connection open, so the hub holds only so many in all; a poll beyond them is answered 503 at
/// once, and the game polls again a while later.
class PushHub {
public:
    static constexpr std::size_t UNLIMITED = std::numeric_limits<std::size_t>::max();

    explicit PushHub(std::size_t maxHeldPolls = UNLIMITED);

    /// Makes the player present, and answers the cursor to poll from.
    Json subscribe(const std::string& player);

    /// Answers as soon as there is a notice later than the cursor, or with none when the poll has been held too long.
    void poll(const std::string& player, std::int64_t cursor, Responder respond);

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
    };

    Response lettersAfter(const Mailbox& mailbox, std::int64_t cursor) const;
    void answerOldestPoll(Mailbox& mailbox);

    std::mutex mMutex;
    std::unordered_map<std::string, Mailbox> mMailboxes;
    std::int64_t mLastNumber;
    const std::size_t mMaxHeldPolls;
    std::size_t mHeldPolls = 0;
};

}  // namespace brackmoor::server
