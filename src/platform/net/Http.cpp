#include "platform/net/Http.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "platform/core/Error.h"
#include "platform/core/Immortal.h"
#include "platform/net/HttpTransfer.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

// A long poll is answered at once when news is already waiting. Allowing for that keeps a game that runs far ahead of
// the wall clock from hearing it late.
constexpr auto LONG_POLL_GRACE = 20ms;
constexpr int POLL_SLICE_MS = 2;

int defaultIdleTimeoutMs = 10'000;
bool offline = false;
Http::Id lastId = 0;

using Transfers = std::map<Http::Id, std::shared_ptr<HttpTransfer>>;

Transfers& transfers() {
    static Immortal<Transfers> all;
    return *all;
}

CURLM* pool() {
    static CURLM* const handle = curl_multi_init();
    return handle;
}

void moveTransfersOn() {
    int count = 0;
    curl_multi_perform(pool(), &count);
    while (const CURLMsg* message = curl_multi_info_read(pool(), &count))
        HttpTransfer::finish(message->easy_handle, message->data.result);
    for (const auto& transfer : transfers() | std::views::values) transfer->abortIfOverdue();
}

bool isAwaited(const std::shared_ptr<HttpTransfer>& transfer) {
    if (transfer->isFinished()) return false;
    return !transfer->isLongPoll() || steady_clock::now() < transfer->getStartTime() + LONG_POLL_GRACE;
}

}  // namespace

Http::Id Http::send(HttpRequest request, const Callback<const HttpResponse&>& onResponse) {
    if (request.idleTimeoutMs == 0) request.idleTimeoutMs = defaultIdleTimeoutMs;
    const auto transfer = std::make_shared<HttpTransfer>(pool(), std::move(request), onResponse);
    offline ? transfer->abort("The device is offline") : transfer->start();
    transfers().emplace(++lastId, transfer);
    return lastId;
}

void Http::cancel(Id id) {
    transfers().erase(id);
}

void Http::cancelAll() {
    transfers().clear();
}

void Http::setDefaultIdleTimeout(int milliseconds) {
    defaultIdleTimeoutMs = milliseconds;
}

void Http::setOffline(bool isOffline) {
    offline = isOffline;
}

void Http::deliver() {
    if (transfers().empty()) return;
    moveTransfersOn();

    // Callbacks send and cancel requests.
    const Id lastIdBefore = lastId;
    for (const auto snapshot = transfers(); const auto& [id, transfer] : snapshot) {
        if (transfers().contains(id)) guarded([&] { transfer->reportProgress(); });
        if (transfer->isFinished() && transfers().erase(id) > 0) guarded([&] { transfer->answer(); });
    }
    // What they sent leaves now. A driven game may stand still for long, and its next long poll has to be out by then.
    if (lastId != lastIdBefore) moveTransfersOn();
}

bool Http::awaitAnswers(std::chrono::milliseconds limit) {
    const auto all = transfers() | std::views::values;
    const auto deadline = steady_clock::now() + limit;
    while (std::ranges::any_of(all, isAwaited) && steady_clock::now() < deadline) {
        curl_multi_poll(pool(), nullptr, 0, POLL_SLICE_MS, nullptr);
        moveTransfersOn();
    }
    return !std::ranges::all_of(all, &HttpTransfer::isLongPoll);
}

}  // namespace brackmoor
