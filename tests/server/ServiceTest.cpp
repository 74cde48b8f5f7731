#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/storage/TemporaryFolder.h"
#include "server/service/FairQueue.h"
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

using Search = std::pair<std::string, int>;  // who sent it, and their count

std::string senderOf(const Search& search) {
    return search.first;
}

// A queue of costly jobs serves their senders in turn, a job each, and where it is full the sender with the most
// waiting gives way, newest first, to anyone with fewer.
TEST(ServerFairQueue, SendersTakeTurnsAndTheOneWithTheMostWaitingGivesWay) {
    server::FairQueue<Search, &senderOf> queue;
    for (const Search& search :
         {Search{"flooder", 0}, {"flooder", 1}, {"flooder", 2}, {"flooder", 3}, {"ann", 0}, {"bob", 0}, {"ann", 1}}) {
        queue.push_back(search);
    }
    EXPECT_EQ(queue.makeRoomFor({"cy", 0}), Search("flooder", 3));
    EXPECT_EQ(queue.makeRoomFor({"flooder", 4}), std::nullopt)
        << "a sender with the most waiting makes room for nobody of their own";
    queue.push_back({"cy", 0});

    std::vector<Search> served;
    for (; !queue.empty(); queue.pop_front()) served.push_back(queue.front());
    EXPECT_THAT(served, testing::ElementsAre(Search{"flooder", 0}, Search{"ann", 0}, Search{"bob", 0}, Search{"cy", 0},
                                             Search{"flooder", 1}, Search{"ann", 1}, Search{"flooder", 2}));
}

}  // namespace
}  // namespace brackmoor
