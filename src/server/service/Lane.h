#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/storage/Storage.h"

namespace brackmoor::server {

/// A queue of jobs and the threads that work it off, each with a storage connection of its own.
/// Destruction finishes the jobs that are still queued. The jobs are taken in the order they came, unless `Queue`
/// orders them otherwise (see FairQueue.h).
template <class Job, class Queue = std::deque<Job>>
class Lane {
public:
    using Work = std::function<void(std::vector<Job>&, Storage&)>;

    /// A thread takes whatever has queued up, at most `batchSize` jobs, and hands it to `work` in one piece.
    /// At most `capacity` jobs wait; see `offer`.
    /// After each batch, a thread looks out for the next job for up to `patience` before it sleeps: a sleeping thread
    /// takes up to a tenth of a millisecond to wake here, which a lone client that calls again at once would wait for
    /// each time.
    Lane(unsigned threads, std::size_t batchSize, const std::function<std::unique_ptr<Storage>()>& connect, Work work,
         std::size_t capacity = std::numeric_limits<std::size_t>::max(), std::chrono::microseconds patience = {})
        : mBatchSize(batchSize), mCapacity(capacity), mPatience(patience) {
        for (unsigned i = 0; i < threads; ++i) {
            start([work, storage = std::shared_ptr<Storage>(connect())](std::vector<Job>& batch) {
                work(batch, *storage);
            });
        }
    }

    /// The same, for work that needs no storage.
    Lane(unsigned threads, std::size_t batchSize, const std::function<void(std::vector<Job>&)>& work)
        : mBatchSize(batchSize) {
        for (unsigned i = 0; i < threads; ++i) start(work);
    }

    void add(Job job) {
        {
            const std::scoped_lock lock(mMutex);
            mJobs.push_back(std::move(job));
            mQueued = mJobs.size();
        }
        mWake.notify_one();
    }

    /// Takes all of them at once, for threads that share them out as they wake.
    void addAll(std::vector<Job>& jobs) {
        {
            const std::scoped_lock lock(mMutex);
            std::ranges::move(jobs, std::back_inserter(mJobs));
            mQueued = mJobs.size();
        }
        jobs.clear();
        mWake.notify_all();
    }

    /// Takes the job unless the queue is full, and then answers it back, refused. A queue that can make room for it
    /// (see FairQueue.h) takes it in place of another job, and answers that one instead.
    std::optional<Job> offer(Job job) {
        {
            const std::scoped_lock lock(mMutex);
            if (mJobs.size() >= mCapacity) {
                std::optional<Job> displaced = makeRoomFor(job);
                if (!displaced) return std::optional<Job>(std::in_place, std::move(job));
                mJobs.push_back(std::move(job));
                return displaced;
            }
            mJobs.push_back(std::move(job));
            mQueued = mJobs.size();
        }
        mWake.notify_one();
        return std::nullopt;
    }

    /// For a thread at its work, which goes on with them: takes what waits, as much as a batch holds, while the jobs at
    /// the front pass `fits`. Nothing while another thread is free, which takes them itself, side by side.
    std::vector<Job> takeWaiting(const std::function<bool(const Job&)>& fits) {
        std::vector<Job> batch;
        if (mQueued == 0) return batch;
        const std::scoped_lock lock(mMutex);
        if (mWorking < mThreads.size()) return batch;
        for (; !mJobs.empty() && batch.size() < mBatchSize && fits(mJobs.front()); mJobs.pop_front())
            batch.push_back(std::move(mJobs.front()));
        mQueued = mJobs.size();
        return batch;
    }

    /// Whether nothing waits; with `countWorkers`, also whether a thread is free to take the next job at once.
    bool isIdle(bool countWorkers = true) {
        const std::scoped_lock lock(mMutex);
        return mJobs.empty() && (!countWorkers || mWorking < mThreads.size());
    }

private:
    std::optional<Job> makeRoomFor(const Job& job) {
        if constexpr (requires(Queue & queue) { queue.makeRoomFor(job); }) {
            return mJobs.makeRoomFor(job);
        } else {
            return std::nullopt;
        }
    }

    void start(std::function<void(std::vector<Job>&)> work) {
        mThreads.emplace_back([this, work = std::move(work)](const std::stop_token& stop) {
            for (auto batch = take(stop); !batch.empty(); batch = take(stop)) {
                work(batch);
                // What is left of the jobs goes now, while nobody waits, rather than once the next job has come.
                batch.clear();
                const std::scoped_lock lock(mMutex);
                --mWorking;
            }
        });
    }

    std::vector<Job> take(const std::stop_token& stop) {
        const auto end = std::chrono::steady_clock::now() + mPatience;
        while (mQueued == 0 && !stop.stop_requested() && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        std::unique_lock lock(mMutex);
        mWake.wait(lock, stop, [&] { return !mJobs.empty(); });
        std::vector<Job> batch;
        for (; !mJobs.empty() && batch.size() < mBatchSize; mJobs.pop_front())
            batch.push_back(std::move(mJobs.front()));
        mQueued = mJobs.size();
        if (!batch.empty()) ++mWorking;
        return batch;
    }

    std::size_t mBatchSize;
    std::size_t mCapacity = std::numeric_limits<std::size_t>::max();
    std::chrono::microseconds mPatience{};
    std::mutex mMutex;
    std::condition_variable_any mWake;
    Queue mJobs;
    std::atomic<std::size_t> mQueued = 0;  ///< the size of `mJobs`, for a thread that looks out without the lock
    unsigned mWorking = 0;
    std::vector<std::jthread> mThreads;  // last, so that they are joined before the rest goes
};

}  // namespace brackmoor::server
