#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/net/Http.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

class Backend;

/// Keeps a long poll open for one login, and has the backend dispatch the notices that it brings.
/// It goes on through any failure, until it is disposed or the server says that the login has lapsed.
///
/// A server that will not hold the poll answers it at once, with a refusal or with nothing: after such an answer, and
/// after any failure, it waits before it asks again, longer each time up to half a minute, so that a busy server is
/// not asked in a loop. A good answer ends the waits. An answer whose cursor is below the one polled from, or beyond
/// any that the server hands out, was spoilt: it is a failure, and the poll is asked again from the same cursor. A poll
/// refused as bad, whose cursor the server never handed out, is followed by a registration afresh.
class PushListener : public Object {
public:
    static constexpr double FIRST_PAUSE_MS = 2000;
    static constexpr double LONGEST_PAUSE_MS = 30'000;

    PushListener(const Ref<Backend>& backend, std::string token);
    void dispose() override;

protected:
    void init() override { listen(); }

private:
    void listen();
    void onResponse(const HttpResponse& response);
    void onFailure(const HttpResponse& response);
    void registerAfresh(const HttpResponse& response);
    void listenAfterPause();

    Weak<Backend> mBackend;
    std::string mToken;
    std::optional<std::int64_t> mCursor;  ///< how far the notices have been heard; none until registered
    Http::Id mRequest = 0;
    Timers::Id mRetry = 0;
    double mPauseMs = 0;          ///< the last wait, none since a good answer
    std::int64_t mAskedAtMs = 0;  ///< when the request under way left, on the game's clock
};

}  // namespace brackmoor
