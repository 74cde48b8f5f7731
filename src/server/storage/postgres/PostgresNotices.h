#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <libpq-fe.h>

#include "server/base/Json.h"
#include "server/storage/Storage.h"
#include "server/storage/postgres/PostgresParameters.h"
#include "server/storage/postgres/PostgresResult.h"
#include "server/storage/postgres/PostgresStatement.h"

namespace brackmoor::server::postgres {

/// The push notices of servers that share a database: kept in a table, numbered by the transactions that wrote them,
/// their recipients announced to every server once those have committed (by the `Announcer`), and an announcement
/// passed on to a listener only once the notices that it tells of can be read.
class Notices {
public:
    /// What the notices do over their storage's connection, as the storage does it, in its transaction if one is under
    /// way.
    class Link {
    public:
        virtual PGconn* connection() = 0;
        virtual Result execute(const std::string& sql, Parameters parameters) = 0;
        /// A write whose answer is not needed.
        virtual void executeLater(const std::string& sql, Parameters parameters) = 0;
        /// A statement of its own, outside any transaction.
        virtual void command(const char* sql) = 0;

    protected:
        ~Link() = default;
    };

    explicit Notices(Link& link) : mLink(link) {}

    /// Once the tables are there.
    void open();

    /// In a transaction: keeps them, all in one statement, however many there are.
    void post(const std::vector<std::pair<std::string, Json>>& notices);
    FoundNotices noticesFor(const std::string& recipient, std::int64_t after);
    /// Every notice from here on is numbered above it.
    std::int64_t lastNumber();
    /// Answers the recipients of the announcements whose notices can be read now. Those whom `awaited` does not name,
    /// such as players whose polls wait on other servers, are looked at only now and again.
    std::optional<std::vector<std::string>> await(std::chrono::milliseconds timeout,
                                                  const std::function<bool(const std::string&)>& awaited);
    /// Forgets the notices older than a minute, and how far the numbers of those forgotten reached.
    void purge();

    /// The transaction under way begins afresh, and so far has nothing to announce.
    void forgetAnnounced() { mAnnounced.clear(); }
    /// The recipients of the notices of the transaction under way, to be announced once it has committed.
    std::set<std::string> takeAnnounced() { return std::exchange(mAnnounced, {}); }
    /// The statement that announces them, outside any transaction.
    static Statement announcementOf(const std::vector<std::string>& recipients);

    /// The connection is a new one, which listens to nothing.
    void connectionLost() { mListening = false; }

private:
    void consumeAnnouncements();
    /// Waits for announcements until one is awaited or the unawaited are due a look; false when `end` came first.
    bool awaitDue(std::chrono::steady_clock::time_point end, const std::function<bool(const std::string&)>& awaited);
    void hear();

    /// An announcement heard, or, without a recipient, word that some may have gone unheard.
    struct Heard {
        std::optional<std::string> recipient;
        std::int64_t below = 0;  ///< passed on once no transaction below this one is under way; 0 until known
        std::chrono::steady_clock::time_point looked = {};  ///< when `below` was found
    };

    Link& mLink;
    std::string mBase;
    std::set<std::string> mAnnounced;  ///< the recipients of the notices of the transaction under way
    std::vector<Heard> mHeard;
    bool mListening = false;
    std::chrono::steady_clock::time_point mLastLook = {};
};

}  // namespace brackmoor::server::postgres
