#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/base/Json.h"
#include "server/http/Http.h"
#include "server/service/PushHub.h"
#include "server/storage/Storage.h"

namespace brackmoor::server {

/// One request on its way through the server, as its handler sees it.
struct Call {
    Request request;
    Responder respond;  ///< a handler that takes this answers by itself, later
    PushHub& push;

    std::vector<std::string> arguments = {};  ///< the path segments that the route's stars stand for
    /// The body's object, or else the query's parameters. A write's handler may take from it.
    Json input = {};
    std::int64_t nowMs = 0;
    std::string caller = {};           ///< who the token belongs to, on a route that demands one
    std::vector<Notice> notices = {};  ///< pushed once the call's writes are on disk
    /// The answer as JSON text, from a handler that has it written out already, such as a record as it was stored;
    /// the handler then answers null, and this is sent instead.
    std::string answerText = {};
    /// What the handler is done with, let go of once the call is answered: freeing a record takes as long as copying
    /// it, which the writer then leaves to others.
    std::vector<Json> spent = {};
};

/// Answers the JSON to send back (binary JSON for a PNG picture), or throws a Refusal.
using Handler = Json (*)(Call&, Storage&);

/// What a request must bring.
enum class Gate {
    Open,
    App,           ///< the API key and a signature
    AppLogin,      ///< the same, and failures count against the client's address
    AppSignUp,     ///< the same as App, and counts against the new accounts of the client's address
    Player,        ///< the same as App, and a backend token
    SocialLogin,   ///< nothing, but failures count against the client's address
    SocialSignUp,  ///< nothing, but counts against the new users of the client's address
    SocialUser,    ///< a social-network token
};

enum class Effect {
    Reads,
    Writes,
    /// Reads many records, such as a search, which may take long: on threads of their own, so that reads never wait
    /// behind them, with a queue whose last is answered within the client's patience.
    Searches,
    /// Reads nothing but takes long, like drawing a picture: on a thread of its own with a short queue, so that a
    /// crowd of such requests holds up no reads, and one beyond the queue is answered at once.
    Draws,
};

struct Route {
    std::string_view method;
    std::string_view pattern;  ///< "*" stands for one path segment
    Gate gate;
    Effect effect;
    Handler handle;
    /// What comes before `handle` off the writer, on a thread that admits writes: such as reading what `compute` needs.
    void (*prepare)(Call&, Storage&) = nullptr;
    /// The record that `handle` reads in order to write it, where the request alone names it, so that a batch of
    /// writes can read all of theirs at once. Asked only of a call that has been admitted, and where the caller's
    /// session is read with the batch, first before the caller is known: one that the caller names answers nothing
    /// then.
    std::optional<RecordKey> (*writesOn)(const Call&) = nullptr;
    /// The record that a read's `handle` reads, where the request alone names it, so that it can be fetched along with
    /// the caller's session, in one round trip. Asked before the caller is known.
    std::optional<RecordKey> (*readsOn)(const Call&) = nullptr;
    /// Slow work on the call alone, such as a password's hash, after `prepare` and before `handle`: on threads as many
    /// as the machine's cores, which hold no database connection and serve nothing else.
    void (*compute)(Call&) = nullptr;
    /// Whether a write may come without a body, taken then for an empty object: one that only acts, such as a
    /// logout, or whose document may be empty. Every other write carries a document, and one that comes without a
    /// body is refused, rather than taken for an empty document that would empty what it replaces.
    bool bodyOptional = false;
};

/// The route, for a write that may come without a body.
inline Route withOptionalBody(Route route) {
    route.bodyOptional = true;
    return route;
}

}  // namespace brackmoor::server
