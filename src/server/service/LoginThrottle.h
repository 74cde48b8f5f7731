#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "server/base/Refusal.h"

namespace brackmoor::server {

/// Lets an address fail only so many logins a minute. Safe on any thread.
class LoginThrottle {
public:
    static constexpr int DEFAULT_FAILURES_PER_MINUTE = 20;

    explicit LoginThrottle(int failuresPerMinute = DEFAULT_FAILURES_PER_MINUTE)
        : mFailuresPerMinute(failuresPerMinute) {}

    /// Refuses an address that has used up this minute's failures.
    void admit(const std::string& address, std::int64_t nowMs) {
        const std::scoped_lock lock(mMutex);
        if (std::exchange(mMinute, nowMs / MINUTE_MS) != nowMs / MINUTE_MS) mFailures.clear();
        const auto found = mFailures.find(address);
        require(found == mFailures.end() || found->second < mFailuresPerMinute, Status::TooManyRequests,
                "too many failed logins: wait a minute");
    }

    void countFailure(const std::string& address) {
        const std::scoped_lock lock(mMutex);
        ++mFailures[address];
    }

private:
    static constexpr std::int64_t MINUTE_MS = 60'000;

    const int mFailuresPerMinute;
    std::mutex mMutex;
    std::int64_t mMinute = 0;
    std::unordered_map<std::string, int> mFailures;
};

}  // namespace brackmoor::server
