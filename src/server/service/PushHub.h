#pragma once

#include <chrono>
#include <cstdint>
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
class PushHub {
public:
    PushHub();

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
    void answerOldestPoll(Mailbox& mailbox) const;

    std::mutex mMutex;
    std::unordered_map<std::string, Mailbox> mMailboxes;
    std::int64_t mLastNumber;
};

}  // namespace brackmoor::server
