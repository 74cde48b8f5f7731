#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "server/base/Json.h"

namespace brackmoor::server {

enum class Status : unsigned {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Conflict = 409,
    TooLarge = 413,
    TooManyRequests = 429,
    InternalError = 500,
    Unavailable = 503,
};

/// A request that the server will not carry out. Whatever it had written is undone, and the caller is told the reason.
class Refusal : public std::runtime_error {
public:
    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), mStatus(status) {}
    /// With more for the caller beside the reason, such as the record that a stale write would have overwritten.
    Refusal(Status status, const std::string& reason, Json besides)
        : std::runtime_error(reason), mStatus(status), mBesides(std::make_shared<const Json>(std::move(besides))) {}

    Status getStatus() const { return mStatus; }
    /// An object whose keys the answer carries beside `error`, or null.
    const Json& getBesides() const {
        static const Json NOTHING;
        return mBesides ? *mBesides : NOTHING;
    }

private:
    Status mStatus;
    std::shared_ptr<const Json> mBesides;  ///< shared, since an exception is copied as it is thrown
};

inline void require(bool condition, Status status, const char* reason) {
    if (!condition) throw Refusal(status, reason);
}

}  // namespace brackmoor::server
