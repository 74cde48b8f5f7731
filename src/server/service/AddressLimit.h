#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "server/base/Refusal.h"
#include "server/storage/Storage.h"

namespace brackmoor::server {

/// Lets one address do a thing (fail a login, open an account) only so many times a minute. Safe on any thread.
///
/// Where servers share the database, the count is kept in it, so that the limit holds for all of them together;
/// otherwise it is kept here.
class AddressLimit {
public:
    /// `kind` names the thing in the database; `refusal` tells a client who has used up the minute what to do.
    AddressLimit(std::string kind, int perMinute, const char* refusal)
        : mKind(std::move(kind)), mPerMinute(perMinute), mRefusal(refusal) {}

    /// Refuses an address that has used up this minute.
    void admit(const std::string& address, std::int64_t nowMs, Storage& storage) {
        require(counted(address, nowMs, storage, 0) < mPerMinute, Status::TooManyRequests, mRefusal);
    }

    void count(const std::string& address, std::int64_t nowMs, Storage& storage) {
        counted(address, nowMs, storage, 1);
    }

private:
    static constexpr std::int64_t MINUTE_MS = 60'000;

    int counted(const std::string& address, std::int64_t nowMs, Storage& storage, int added) {
        if (SharedStorage* shared = storage.shared())
            return shared->countByAddress(mKind + ' ' + address, nowMs / MINUTE_MS, added);
        const std::scoped_lock lock(mMutex);
        if (std::exchange(mMinute, nowMs / MINUTE_MS) != nowMs / MINUTE_MS) mCounts.clear();
        return mCounts[address] += added;
    }

    const std::string mKind;
    const int mPerMinute;
    const char* mRefusal;
    std::mutex mMutex;
    std::int64_t mMinute = 0;
    std::unordered_map<std::string, int> mCounts;
};

}  // namespace brackmoor::server
