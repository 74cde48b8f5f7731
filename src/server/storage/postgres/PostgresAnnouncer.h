#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace brackmoor::server::postgres {

/// Announces to every server's listener the recipients of the notices that commits have put on disk, for all of one
/// process's storages on one database. An announcement wakes every connection that listens on the database, and then
/// each server's listener, whomever it names, so it is not sent for each commit: the recipients of commits that follow
/// each other closely go out together, the first at once, then at most one announcement each `between`. A writer hands
/// its recipients over once its commit is on disk, and never waits for them to go out.
class Announcer {
public:
    using Send = std::function<void(const std::vector<std::string>& recipients)>;

    /// `send` announces them, on a thread of the announcer's own; a failure there is only logged, as the writes stand:
    /// the players' next polls find their notices.
    Announcer(Send send, std::chrono::milliseconds between);
    /// Sends what waits.
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    void announce(const std::set<std::string>& recipients);

    /// The one that this process's storages on the database at `url` share, made as the first of them opens, which
    /// fails where the announcer cannot connect to the database.
    static std::shared_ptr<Announcer> forDatabase(const std::string& url);

private:
    void run(const std::stop_token& stop);

    Send mSend;
    std::chrono::milliseconds mBetween;
    std::mutex mMutex;
    std::condition_variable_any mWake;
    std::set<std::string> mDue;
    bool mAwaiting = false;  ///< the thread waits for recipients, rather than out its pause between announcements
    std::jthread mThread;    // last, so that it stops before the rest goes
};

}  // namespace brackmoor::server::postgres
