/*
 * Asks one address again and again: each answer sets the timer for the next check, so a slow
 * answer delays the next request instead of overlapping it.
 */
#include "platform/net/ReachabilityMonitor.h"

#include "platform/net/Http.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

ReachabilityMonitor::ReachabilityMonitor(std::string url, Callback<bool> onStatus)
    : mUrl(std::move(url)), mOnStatus(std::move(onStatus)) {}

void ReachabilityMonitor::start() {
    stop();
    check();
}

void ReachabilityMonitor::stop() {
    Http::cancel(mRequest);
    Timers::clear(mTimer);
    mReachable.reset();
}

void ReachabilityMonitor::check() {
    mRequest = Http::send({.url = mUrl}, {this, &ReachabilityMonitor::onResponse});
}

void ReachabilityMonitor::onResponse(const HttpResponse& response) {
    // Set before the callback, so that a `stop` called from `mOnStatus` clears this timer too.
    mTimer = Timers::setTimeout(POLL_INTERVAL_MS, {this, &ReachabilityMonitor::check});
    const bool reachable = response.isSuccess();
    // An empty `mReachable` equals neither true nor false, so the first answer after `start` is
    // reported.
    if (std::exchange(mReachable, reachable) != reachable) mOnStatus(reachable);
}

}  // namespace brackmoor
