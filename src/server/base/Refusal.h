#pragma once

#include <stdexcept>
#include <string>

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

    Status getStatus() const { return mStatus; }

private:
    Status mStatus;
};

inline void require(bool condition, Status status, const char* reason) {
    if (!condition) throw Refusal(status, reason);
}

}  // namespace brackmoor::server
