/*
 * Lets several threads draw job indexes from one shared counter until it passes the end, so no job
 * is started twice. The first exception moves the counter to the end, which lets the jobs under
 * way finish but starts no more. It is kept until the threads are joined and then thrown in the
 * caller's thread.
 */
#include "bake/core/Workers.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <thread>

#include <fmt/format.h>

namespace brackmoor::bake {

void Workers::run(std::string_view activity, const Jobs& jobs) const {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::seconds REPORT_INTERVAL{2};

    const auto start = Clock::now();
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;  // guards the three below
    std::size_t done = 0;
    auto lastReport = start;
    std::exception_ptr failure;

    const auto countOneDone = [&] {
        const std::scoped_lock lock(mutex);
        const auto now = Clock::now();
        // Counts in any case, but reports only the last job or when 2 seconds have passed since
        // the last report. Three quick jobs thus give one line, with "3/3".
        if (++done < jobs.size() && now - lastReport < REPORT_INTERVAL) return;
        lastReport = now;
        const std::chrono::duration<double> elapsed = now - start;
        mProgress << fmt::format("{} {}/{} ({:.1f} s)", activity, done, jobs.size(), elapsed.count()) << std::endl;
    };
    const auto work = [&] {
        try {
            for (auto index = next++; index < jobs.size(); index = next++) {
                jobs[index]();
                countOneDone();
            }
        } catch (...) {
            const std::scoped_lock lock(mutex);
            next = jobs.size();
            if (!failure) failure = std::current_exception();
        }
    };

    std::vector<std::jthread> threads;
    while (std::ssize(threads) < mThreads && threads.size() < jobs.size()) threads.emplace_back(work);
    // Destroying a jthread joins it. Only after that can `failure` be read without the lock, and
    // the locals that the threads refer to go away.
    threads.clear();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace brackmoor::bake
