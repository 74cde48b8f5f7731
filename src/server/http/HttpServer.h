#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "server/http/Http.h"

namespace brackmoor::server {

/// Speaks HTTP/1.1 on one thread and logs a line for each request. Does no work of its own: the handler must pass
/// every request on and return at once.
class HttpServer {
public:
    using Handler = std::function<void(Request, Responder)>;

    /// Listens on "HOST:PORT"; port 0 takes a free one. A connection is closed when it needs longer than `patience` to
    /// send a request or to take an answer.
    HttpServer(const std::string& listenAddress, std::chrono::milliseconds patience);
    ~HttpServer();

    /// Where a program on this machine reaches the server.
    std::string getLocalUrl() const;

    /// Serves until SIGTERM or SIGINT, or until `keepServing`, which is asked a few times a second, says no.
    void run(Handler handler, std::function<bool()> keepServing);

    /// After `run`: takes no further requests, and spends a moment sending the answers that are ready.
    void drain();

private:
    class Listener;
    std::unique_ptr<Listener> mListener;
};

}  // namespace brackmoor::server
