#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "server/base/Refusal.h"

namespace brackmoor::server {

/// Lets one address do a thing (fail a login, open an account) only so many times a minute. Safe on any thread.
class AddressLimit {
public:
    /// `refusal` tells a client who has used up the minute what to do.
    AddressLimit(int perMinute, const char* refusal) : mPerMinute(perMinute), mRefusal(refusal) {}

    /// Refuses an address that has used up this minute.
    void admit(const std::string& address, std::int64_t nowMs) {
        const std::scoped_lock lock(mMutex);
        require(countOf(address, nowMs) < mPerMinute, Status::TooManyRequests, mRefusal);
    }

    void count(const std::string& address, std::int64_t nowMs) {
        const std::scoped_lock lock(mMutex);
        ++countOf(address, nowMs);
    }

private:
    static constexpr std::int64_t MINUTE_MS = 60'000;

    int& countOf(const std::string& address, std::int64_t nowMs) {
        if (std::exchange(mMinute, nowMs / MINUTE_MS) != nowMs / MINUTE_MS) mCounts.clear();
        return mCounts[address];
    }

    const int mPerMinute;
    const char* mRefusal;
    std::mutex mMutex;
    std::int64_t mMinute = 0;
    std::unordered_map<std::string, int> mCounts;
};

}  // namespace brackmoor::server
