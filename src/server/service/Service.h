#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/base/Clock.h"
#include "server/service/Call.h"
#include "server/service/Lane.h"
#include "server/service/LoginThrottle.h"
#include "server/service/PushHub.h"

namespace brackmoor::server {

/// What tells our game from other programs. Every copy of the game has these, so no right rests on them.
struct AppKeys {
    std::vector<std::string> apiKeys;
    std::string secret;
};

/// Takes each request to its route's handler, on the right thread.
///
/// Reads run side by side. Writes run on one thread, each as a transaction, so a handler may read, decide and write
/// without a thought for races; all that queued up during one commit share the next, and are answered after it.
class Service {
public:
    Service(std::vector<Route> routes, AppKeys keys, Clock clock,
            const std::function<std::unique_ptr<Storage>()>& connect, int failedLoginsPerMinute);

    void handle(Request request, Responder respond);

    /// Housekeeping; call it a few times a second.
    void tick() { mPush.expire(); }

private:
    struct Job {
        Call call;
        Route route = {};
        Response response = {};
    };
    using Jobs = std::vector<Job>;

    void findRoute(Job& job) const;
    void admit(Job& job, Storage& storage);
    void requireSignature(const Request& request) const;

    /// Runs one step of a job. Answers false when it was refused, which is then the job's response.
    bool attempt(Job& job, const std::function<void()>& step);

    void prepare(Job& job, Storage& storage);
    void read(Job& job, Storage& storage);
    void write(Jobs& jobs, Storage& storage);
    void execute(Job& job, Storage& storage);
    void finish(Job& job);

    std::vector<Route> mRoutes;
    AppKeys mKeys;
    Clock mClock;
    PushHub mPush;
    LoginThrottle mThrottle;
    Lane<Job> mWriter;
    Lane<Job> mReaders;
    Lane<Job> mDrawer;
    Lane<Job> mPreparer;  // feeds the writer, so it has to stop first
};

}  // namespace brackmoor::server
