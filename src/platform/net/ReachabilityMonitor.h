#pragma once

#include <optional>
#include <string>

#include "platform/core/Callback.h"

namespace brackmoor {

struct HttpResponse;

/// Polls one address. It reports its first result, on a later frame than `start`, and after that only changes.
class ReachabilityMonitor : public Object {
public:
    static constexpr int POLL_INTERVAL_MS = 5000;

    /// `onStatus` is told whether the address is reachable.
    ReachabilityMonitor(std::string url, Callback<bool> onStatus);

    void start();
    void stop();
    void dispose() override { stop(); }

private:
    void check();
    void onResponse(const HttpResponse& response);

    std::string mUrl;
    Callback<bool> mOnStatus;
    std::optional<bool> mReachable;
    unsigned mRequest = 0;
    unsigned mTimer = 0;
};

}  // namespace brackmoor
