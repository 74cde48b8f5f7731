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
/// It goes on through any failure, until it is disposed.
class PushListener : public Object {
public:
    PushListener(const Ref<Backend>& backend, std::string token);
    void dispose() override;

protected:
    void init() override { listen(); }

private:
    void listen();
    void onResponse(const HttpResponse& response);
    void onFailure(int status);

    Weak<Backend> mBackend;
    std::string mToken;
    std::optional<std::int64_t> mCursor;  ///< how far the notices have been heard; none until registered
    Http::Id mRequest = 0;
    Timers::Id mRetry = 0;
};

}  // namespace brackmoor
