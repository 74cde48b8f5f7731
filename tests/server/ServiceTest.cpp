#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/storage/TemporaryFolder.h"
#include "server/service/Service.h"
#include "server/storage/sqlite/SqliteStorage.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using server::Call;
using server::Json;
using server::Storage;

/// Slow checks that wait for each other: each comes in and waits until `expected` are in at once. Where they are not
/// after a while, none waits any longer.
class Rendezvous {
public:
    void expect(unsigned count) {
        const std::scoped_lock lock(mMutex);
        mExpected = count;
    }
    void arrive() {
        std::unique_lock lock(mMutex);
        mMost = std::max(mMost, ++mInside);
        mMet = mMet || mInside >= mExpected;
        mAllIn.notify_all();
        if (!mAllIn.wait_for(lock, 5s, [&] { return mMet || mGaveUp; })) mGaveUp = true;
        --mInside;
    }
    unsigned most() {
        const std::scoped_lock lock(mMutex);
        return mMost;
    }

private:
    std::mutex mMutex;
    std::condition_variable mAllIn;
    unsigned mExpected = 0;
    unsigned mInside = 0;
    unsigned mMost = 0;
    bool mMet = false;
    bool mGaveUp = false;
};

Rendezvous checks;

void checkSlowly(Call&) {
    checks.arrive();
}

Json answerNothing(Call&, Storage&) {
    return nullptr;
}

// A password check takes a tenth of a second of a core: the machine's cores take as many at once.
TEST(ServerService, SlowChecksRunOnEveryCoreAtOnce) {
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    checks.expect(cores);
    const TemporaryFolder folder;
    std::vector<std::future<server::Response>> answers;
    {
        server::Service service({{"POST", "/check", server::Gate::Open, server::Effect::Writes, answerNothing, nullptr,
                                  nullptr, nullptr, checkSlowly}},
                                {}, server::Clock(), [&] { return server::openSqliteStorage(folder.getPath()); }, {});
        for (unsigned index = 0; index < cores; ++index) {
            auto answered = std::make_shared<std::promise<server::Response>>();
            answers.push_back(answered->get_future());
            service.handle({.method = "POST", .target = "/check", .body = "{}", .peer = "192.0.2.1"},
                           [answered](server::Response response) { answered->set_value(std::move(response)); });
        }
        for (auto& answer : answers) EXPECT_EQ(answer.get().status, server::Status::Ok);
    }
    EXPECT_EQ(checks.most(), cores);
}

}  // namespace
}  // namespace brackmoor
