#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Callback.h"

namespace brackmoor {

struct HttpRequest {
    std::string method = "GET";
    std::string url;  ///< http or https; certificates are verified and redirects are not followed
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// The request's patience: it fails when it is not answered within this long, whether nothing has moved all that
    /// time or the answer is still trickling in. 0: the default.
    int idleTimeoutMs = 0;

    /// The server holds this request until it has news, so neither the driver nor the exit waits for it.
    bool longPoll = false;

    /// Called on the frames when more has arrived, with the bytes received and expected (0 while unknown).
    Callback<std::int64_t, std::int64_t> onProgress;
};

struct HttpResponse {
    int status = 0;  ///< 0 when no answer came
    std::string body;
    std::string error;  ///< why no answer came

    bool isSuccess() const { return status >= 200 && status < 300; }
};

/// HTTP requests that hold up no frame. Each is answered exactly once, on a later frame, unless it is cancelled.
class Http {
public:
    /// Never 0, so that 0 can stand for no request.
    using Id = unsigned;

    /// The request keeps the callback's owner alive.
    static Id send(HttpRequest request, const Callback<const HttpResponse&>& onResponse);

    /// No callback follows. An unknown id does nothing.
    static void cancel(Id id);
    static void cancelAll();

    static void setDefaultIdleTimeout(int milliseconds);

    /// While offline every new request fails without touching the network.
    static void setOffline(bool offline);

    /// Moves the transfers on and answers the finished ones, in the order sent. The runtime calls this once a frame.
    static void deliver();

    /// Blocks until every request but the long polls is ready for `deliver`, or the time is up.
    /// Answers whether there is any such request.
    static bool awaitAnswers(std::chrono::milliseconds limit);
};

}  // namespace brackmoor
