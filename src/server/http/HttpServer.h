#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "server/http/Http.h"

namespace brackmoor::server {

/// Speaks HTTP/1.1 on one thread and logs a line for each request. Does no work of its own: the handler must pass
/// every request on and return at once.
class HttpServer {
public:
    /// A game sends its request as soon as it has connected, and so does a proxy.
    static constexpr std::chrono::milliseconds FIRST_REQUEST_TIME{3000};

    using Handler = std::function<void(Request, Responder)>;

    /// Listens on "HOST:PORT"; port 0 takes a free one. A connection is closed when it needs longer than `patience` to
    /// send a request or to take an answer, and a new one that sends nothing within `FIRST_REQUEST_TIME`. One address
    /// may hold `connectionsPerAddress` connections at once, and is answered 429 on any more; this machine's own
    /// address (127.0.0.1 or ::1), where a proxy comes from, may hold any number, and an IPv6 address counts as its
    /// network's.
    HttpServer(const std::string& listenAddress, std::chrono::milliseconds patience, std::size_t connectionsPerAddress);
    ~HttpServer();

    /// Where a program on this machine reaches the server.
    std::string getLocalUrl() const;

    /// Serves until SIGTERM or SIGINT, or until `keepServing`, which is asked a few times a second, says no. Then it
    /// stops cleanly: it takes no new connection, so that a proxy sends the next requests to another server, calls
    /// `whenStopping` (which should answer whatever the handler holds for long, such as push polls), and returns once
    /// it has answered every request that it had taken, or after `STOP_TIME_LIMIT`. A second signal stops it at once.
    void run(Handler handler, std::function<bool()> keepServing, std::function<void()> whenStopping = {});

    /// The longest a clean stop waits for the requests under way, such as a write whose database is slow to answer.
    static constexpr std::chrono::milliseconds STOP_TIME_LIMIT{15000};
    /// A proxy may be sending a request on a connection that it kept idle, just as the server stops; so such a
    /// connection is given this long to bring it, or to be closed by the proxy, which closes idle ones sooner.
    static constexpr std::chrono::milliseconds STOP_GRACE{3000};

    /// After `run`: takes no further requests, and spends a moment sending the answers that are ready.
    void drain();

private:
    class Listener;
    std::unique_ptr<Listener> mListener;
};

}  // namespace brackmoor::server
