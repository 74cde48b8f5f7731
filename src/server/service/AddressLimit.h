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
/// otherwise it is kept here. Either way a place is taken and the limit checked in one step, so that a burst of
/// requests at once gets no more than the limit between them.
class AddressLimit {
public:
    /// `kind` names the thing in the database; `refusal` tells a client who has used up the minute what to do.
    AddressLimit(std::string kind, int perMinute, const char* refusal)
        : mKind(std::move(kind)), mPerMinute(perMinute), mRefusal(refusal) {}

    /// Counts the address once more in this minute, or refuses it where it has used up the minute.
    void take(const std::string& address, std::int64_t nowMs, Storage& storage) {
        const std::int64_t minute = nowMs / MINUTE_MS;
        bool taken = false;
        if (mPerMinute <= 0) {
            taken = false;
        } else if (SharedStorage* shared = storage.shared()) {
            taken = shared->countByAddress(keyOf(address), minute, mPerMinute);
        } else {
            const std::scoped_lock lock(mMutex);
            int& count = countHere(address, minute);
            taken = count < mPerMinute;
            if (taken) ++count;
        }
        require(taken, Status::TooManyRequests, mRefusal);
    }

    /// Takes back a count of `take` in the same minute, for what turned out not to be the thing counted.
    void giveBack(const std::string& address, std::int64_t nowMs, Storage& storage) {
        const std::int64_t minute = nowMs / MINUTE_MS;
        if (SharedStorage* shared = storage.shared()) return shared->uncountByAddress(keyOf(address), minute);
        const std::scoped_lock lock(mMutex);
        if (int& count = countHere(address, minute); count > 0) --count;
    }

private:
    static constexpr std::int64_t MINUTE_MS = 60'000;

    std::string keyOf(const std::string& address) const { return mKind + ' ' + address; }

    int& countHere(const std::string& address, std::int64_t minute) {
        if (std::exchange(mMinute, minute) != minute) mCounts.clear();
        return mCounts[address];
    }

    const std::string mKind;
    const int mPerMinute;
    const char* mRefusal;
    std::mutex mMutex;
    std::int64_t mMinute = 0;
    std::unordered_map<std::string, int> mCounts;
};

}  // namespace brackmoor::server
