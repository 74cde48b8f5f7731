#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/net/Http.h"

namespace brackmoor {

/// Signs requests for the backend, and sends them in turn: none leaves while an earlier write is unanswered. So a write
/// holds up those behind it for as long as its patience at most, whatever the network does.
class BackendChannel : public Object {
public:
    static constexpr int STATUS_NOT_LOGGED_IN = 401;

    explicit BackendChannel(BackendConfig config) : mConfig(std::move(config)) {}

    /// `path` is what follows the API version. The token may be empty.
    HttpRequest compose(std::string method, const std::string& path, std::string body, const std::string& token) const;

    /// `compose` runs as the request leaves, so that it can carry what the answers before it have told.
    void enqueue(std::function<HttpRequest()> compose, bool isWrite, const Callback<const HttpResponse&>& onResponse);

private:
    struct Waiting {
        std::function<HttpRequest()> compose;
        bool isWrite;
        Callback<const HttpResponse&> onResponse;
    };

    void sendWaiting();
    void onWritten(const Callback<const HttpResponse&>& onResponse, const HttpResponse& response);

    BackendConfig mConfig;
    std::deque<Waiting> mWaiting;
    bool mWriting = false;
};

}  // namespace brackmoor
