/*
 * Lists the backend's routes, each tying a method and a path to a gate, an effect and a handler.
 * The handlers for accounts and records live in their own namespaces; the small ones for ping,
 * time and push are here.
 */
#include "server/backend/BackendRoutes.h"

#include <limits>
#include <utility>

#include <fmt/chrono.h>

#include "server/backend/Accounts.h"
#include "server/backend/Records.h"

namespace brackmoor::server {
namespace {

Json ping(Call&, Storage&) {
    return {{"service", "brackmoor"}};
}

Json tellTime(Call& call, Storage&) {
    // Whole seconds and the remaining milliseconds are formatted apart: 1500 gives
    // 1970-01-01T00:00:01.500+00:00 (UTC).
    const std::time_t seconds = call.nowMs / 1000;
    return {{"now", fmt::format("{:%FT%T}.{:03}+00:00 (UTC)", fmt::gmtime(seconds), call.nowMs % 1000)}};
}

Json registerForPush(Call& call, Storage& storage) {
    return call.push.subscribe(call.caller, storage);
}

Json pollForPush(Call& call, Storage& storage) {
    // Null, a text or a fraction is neither kind of integer and is refused. The unsigned case is
    // compared as unsigned, since 2^63 would turn negative in the signed type.
    const Json& cursor = valueAt(call.input, "cursor");
    // Every cursor handed out is a number from 0 up that a signed 64-bit integer holds.
    const bool inRange = cursor.is_number_unsigned()
                             ? cursor.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max()
                             : cursor.is_number_integer() && cursor.get<std::int64_t>() >= 0;
    require(inRange, Status::BadRequest, "cursor must be a whole number from 0 to 2^63-1, as the server handed it out");
    // Takes the responder out of the call and leaves null there, so the push side holds it from
    // now on. The cursor is checked before this, so a refusal still finds the responder in the
    // call.
    call.push.poll(call.caller, cursor.get<std::int64_t>(), std::exchange(call.respond, nullptr), storage,
                   call.request.hangUp);
    return {};
}

}  // namespace

std::vector<Route> backendRoutes() {
    using enum Effect;
    using enum Gate;
    // What stands for a star reaches the handler in call.arguments; accounts::fetch reads the id
    // from the first. Logging out may come without a body because its handler reads only the
    // token. For the profile, PATCH merges the input into what is there and PUT replaces it whole.
    return {
        {"GET", "/v1/ping", Open, Reads, ping},
        {"POST", "/v1/scripts/now", Player, Reads, tellTime},

        {"POST", "/v1/login", AppLogin, Writes, accounts::logIn},
        withOptionalBody({"POST", "/v1/logout", Player, Writes, accounts::logOut}),
        {"POST", "/v1/accounts", AppSignUp, Writes, accounts::create},
        {"POST", "/v1/accounts/search", Player, Searches, accounts::search},
        {"GET", "/v1/accounts/*", Player, Reads, accounts::fetch, nullptr, nullptr, accounts::named},
        {"GET", "/v1/me", Player, Reads, accounts::fetchOwn},
        {"POST", "/v1/me/link", Player, Writes, accounts::link},
        {"PATCH", "/v1/me/profile", Player, Writes, accounts::mergeProfile, nullptr, accounts::own},
        {"PUT", "/v1/me/profile", Player, Writes, accounts::replaceProfile, nullptr, accounts::own},

        {"POST", "/v1/data/*", Player, Writes, records::create},
        {"POST", "/v1/data/*/search", Player, Searches, records::search},
        {"GET", "/v1/data/*/*", Player, Reads, records::read, nullptr, nullptr, records::named},
        {"PATCH", "/v1/data/*/*", Player, Writes, records::merge, nullptr, records::changed},
        {"PUT", "/v1/data/*/*", Player, Writes, records::replace, nullptr, records::changed},
        {"DELETE", "/v1/data/*/*", Player, Writes, records::remove},

        {"POST", "/v1/push/register", Player, Reads, registerForPush},
        {"POST", "/v1/push/poll", Player, Reads, pollForPush},
    };
}

}  // namespace brackmoor::server
