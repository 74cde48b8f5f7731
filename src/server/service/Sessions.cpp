/*
 * Keeps session records under the digest of their token, so every lookup or removal hashes the
 * token first. The token itself leaves only as the result of open and cannot be read back from
 * storage. Collection and lifetime come from the object, so player and social logins share this
 * code but not their records.
 */
#include "server/service/Sessions.h"

#include "server/base/Crypto.h"
#include "server/base/Refusal.h"

namespace brackmoor::server {
namespace {

constexpr std::int64_t DAY_MS = 86'400'000;
constexpr std::size_t TOKEN_BYTES = 32;

/// Every run of the game logs in anew and few log out, so only a user's latest tokens are kept.
constexpr std::size_t MAX_SESSIONS = 16;

}  // namespace

std::string Sessions::open(Storage& storage, const std::string& user, std::int64_t nowMs) const {
    const std::vector<Json> earlier = storage.search(collection, {{{"uid", user}}});
    if (earlier.size() >= MAX_SESSIONS) storage.remove(collection, textAt(earlier.front(), "_id"));

    std::string token = randomHex(TOKEN_BYTES);
    // The product needs 64 bits: 30 days are 2,592,000,000 ms, more than a 32-bit int holds.
    storage.insert(collection, {{"_id", digest(token)}, {"uid", user}, {"expiresMs", nowMs + lifetimeDays * DAY_MS}});
    return token;
}

void Sessions::close(Storage& storage, const std::string& token) const {
    storage.remove(collection, digest(token));
}

std::optional<std::string> Sessions::findUser(Storage& storage, const std::string& token, std::int64_t nowMs) const {
    const auto session = storage.read(collection, digest(token));
    // A session ends at the very millisecond of expiresMs; its record stays, since this lookup
    // removes nothing.
    if (!session || session->at("expiresMs").get<std::int64_t>() <= nowMs) return std::nullopt;
    return textAt(*session, "uid");
}

RecordKey Sessions::keyOf(const std::string& token) const {
    return {std::string(collection), digest(token)};
}

std::string Sessions::requireUser(Storage& storage, const std::string& token, std::int64_t nowMs) const {
    auto user = findUser(storage, token, nowMs);
    require(user.has_value(), Status::Unauthorized, "not logged in");
    return std::move(*user);
}

}  // namespace brackmoor::server
