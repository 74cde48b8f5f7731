#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/storage/Storage.h"

namespace brackmoor::server {

/// The login tokens of one service. A token is random, lapses, and is stored only as its digest.
struct Sessions {
    std::string_view collection;
    std::int64_t lifetimeDays;

    /// Answers a new token for the user.
    std::string open(Storage& storage, const std::string& user, std::int64_t nowMs) const;
    void close(Storage& storage, const std::string& token) const;

    /// Whose token it is; nobody's when it is unknown or has lapsed, which `requireUser` refuses.
    std::optional<std::string> findUser(Storage& storage, const std::string& token, std::int64_t nowMs) const;
    std::string requireUser(Storage& storage, const std::string& token, std::int64_t nowMs) const;
    /// Where the token's session is stored, if it is.
    RecordKey keyOf(const std::string& token) const;
};

inline constexpr Sessions PLAYER_SESSIONS{"sessions", 30};
inline constexpr Sessions SOCIAL_SESSIONS{"socialSessions", 60};

}  // namespace brackmoor::server
