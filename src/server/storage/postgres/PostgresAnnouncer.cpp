#include "server/storage/postgres/PostgresAnnouncer.h"

#include <map>

#include <fmt/format.h>

#include "server/storage/postgres/PostgresNotices.h"
#include "server/storage/postgres/PostgresTransactions.h"

namespace brackmoor::server::postgres {
namespace {

using namespace std::chrono_literals;

/// Every listener looks at most every 2 ms whether what it heard can be read, so a few milliseconds more cost a poll
/// little, and leave each listener woken a few hundred times a second at most, however many commits there are.
constexpr auto BETWEEN_ANNOUNCEMENTS = 5ms;

/// The announcer's connection to the database, made at once: a server that could not have it would serve on with every
/// notice across servers waiting for the end of its player's poll, so it does not start.
class Line {
public:
    explicit Line(const std::string& url) : mConnection(std::make_unique<Connection>(url)) {}

    void send(const std::vector<std::string>& recipients) {
        Statement announcement = Notices::announcementOf(recipients);
        mConnection->transactions.execute(announcement.sql, std::move(announcement.parameters));
    }

private:
    struct Connection {
        explicit Connection(const std::string& url) : transactions(url, notices, tables, nullptr) {}
        Transactions::Tables tables;
        Transactions transactions;
        Notices notices{transactions};
    };

    std::unique_ptr<Connection> mConnection;
};

}  // namespace

Announcer::Announcer(Send send, std::chrono::milliseconds between)
    : mSend(std::move(send)), mBetween(between), mThread([this](const std::stop_token& stop) { run(stop); }) {}

// The thread, stopped first, sends what waits before it ends.
Announcer::~Announcer() = default;

/// The thread is woken only where it waits for recipients: one that waits out its pause between announcements would
/// only wait again, and waking it costs each commit.
void Announcer::announce(const std::set<std::string>& recipients) {
    if (recipients.empty()) return;
    bool awaited = false;
    {
        const std::scoped_lock lock(mMutex);
        mDue.insert(recipients.begin(), recipients.end());
        awaited = mAwaiting;
    }
    if (awaited) mWake.notify_one();
}

std::shared_ptr<Announcer> Announcer::forDatabase(const std::string& url) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Announcer>> shared;
    const std::scoped_lock lock(mutex);
    std::weak_ptr<Announcer>& entry = shared[url];
    if (auto announcer = entry.lock()) return announcer;
    auto line = std::make_shared<Line>(url);
    auto announcer = std::make_shared<Announcer>(
        [line](const std::vector<std::string>& recipients) { line->send(recipients); }, BETWEEN_ANNOUNCEMENTS);
    entry = announcer;
    return announcer;
}

void Announcer::run(const std::stop_token& stop) {
    std::unique_lock lock(mMutex);
    for (;;) {
        mAwaiting = true;
        mWake.wait(lock, stop, [&] { return !mDue.empty(); });
        mAwaiting = false;
        if (mDue.empty()) return;  // stopped, with nothing left to send
        const std::vector<std::string> recipients(mDue.begin(), mDue.end());
        mDue.clear();
        lock.unlock();
        try {
            mSend(recipients);
        } catch (const std::exception& error) {
            fmt::print(stderr, "push notices: not announced: {}\n", error.what());
        }
        lock.lock();
        // What comes meanwhile goes with the next, which a stop sends at once.
        mWake.wait_for(lock, stop, mBetween, [] { return false; });
    }
}

}  // namespace brackmoor::server::postgres
