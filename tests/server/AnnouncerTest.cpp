#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server/storage/postgres/PostgresAnnouncer.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using server::postgres::Announcer;
using testing::ElementsAre;

/// What an announcer sent, each announcement's recipients in one list; the first `failures` sends fail.
class Sent {
public:
    explicit Sent(int failures = 0) : mFailures(failures) {}

    Announcer::Send sender() {
        return [this](const std::vector<std::string>& recipients) {
            const std::scoped_lock lock(mMutex);
            ++mTries;
            mTried.notify_all();
            if (mTries <= mFailures) throw std::runtime_error("the database went away");
            mSends.push_back(recipients);
        };
    }
    /// Until `count` sends were tried, for at most a while.
    bool awaitTries(int count) {
        std::unique_lock lock(mMutex);
        return mTried.wait_for(lock, 10s, [&] { return mTries >= count; });
    }
    std::vector<std::vector<std::string>> sends() {
        const std::scoped_lock lock(mMutex);
        return mSends;
    }

private:
    std::mutex mMutex;
    std::condition_variable mTried;
    const int mFailures;
    int mTries = 0;
    std::vector<std::vector<std::string>> mSends;
};

// Each announcement wakes every server's listener, so the recipients of commits that follow each other closely go out
// together, and none is lost when the announcer stops. A lone commit's go out at once.
TEST(ServerAnnouncer, SendsTheFirstAtOnceAndThoseThatFollowCloselyInOne) {
    Sent sent;
    {
        Announcer announcer(sent.sender(), 1h);
        announcer.announce({"ann"});
        ASSERT_TRUE(sent.awaitTries(1));
        announcer.announce({"bob"});
        announcer.announce({"cy", "ann"});
        announcer.announce({});
    }
    EXPECT_THAT(sent.sends(), ElementsAre(ElementsAre("ann"), ElementsAre("ann", "bob", "cy")));
}

// A failed announcement is only logged: the writes stand, their players' next polls find the notices, and the next
// commits are announced as ever.
TEST(ServerAnnouncer, GoesOnAfterAFailedAnnouncement) {
    Sent sent(1);
    Announcer announcer(sent.sender(), 1ms);
    announcer.announce({"ann"});
    ASSERT_TRUE(sent.awaitTries(1));
    announcer.announce({"bob"});
    ASSERT_TRUE(sent.awaitTries(2));
    EXPECT_THAT(sent.sends(), ElementsAre(ElementsAre("bob")));
}

}  // namespace
}  // namespace brackmoor
