#include "platform/backend/PushListener.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/backend/AnswerShape.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendChannel.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Clock.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

constexpr int POLL_TIMEOUT_MS = 35'000;  // the server holds a poll for 25 s
/// An empty answer sooner than this was no held poll but a server that would not hold it.
constexpr std::int64_t HELD_POLL_MS = 5000;
constexpr double MS_PER_SECOND = 1000;
/// What the server answers a poll whose cursor it never handed out.
constexpr int STATUS_BAD_REQUEST = 400;
constexpr std::size_t MAX_TRACED_BYTES = 200;
/// The server's cursors start from its clock's milliseconds times a thousand, or from its database's transaction
/// numbers: far below 2^53, the greatest whole number that every reader of JSON carries exactly. One above it was
/// spoilt on the way; taking it would have the next poll refused, and the notices sent until the registration afresh
/// lost.
constexpr std::int64_t MOST_TRUSTED_CURSOR = std::int64_t{1} << 53;

}  // namespace

PushListener::PushListener(const Ref<Backend>& backend, std::string token)
    : mBackend(backend), mToken(std::move(token)) {}

void PushListener::dispose() {
    Http::cancel(mRequest);
    Timers::clear(mRetry);
}

void PushListener::listen() {
    mRetry = 0;
    const BackendChannel& channel = *mBackend->mChannel;
    HttpRequest request = mCursor ? channel.compose("POST", "push/poll", Json{{"cursor", *mCursor}}.dump(), mToken)
                                  : channel.compose("POST", "push/register", "", mToken);
    if (mCursor) {
        request.longPoll = true;
        request.idleTimeoutMs = POLL_TIMEOUT_MS;
    }
    mAskedAtMs = Clock::now();
    mRequest = Http::send(std::move(request), {this, &PushListener::onResponse});
}

void PushListener::onResponse(const HttpResponse& response) {
    if (!mBackend) return;
    if (mCursor && response.status == STATUS_BAD_REQUEST) return registerAfresh(response);
    const Json answer = Json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    // The server never answers a poll with a cursor below the one it asked from. A spoilt answer is not taken: the poll
    // is asked again from the cursor before it, and brings its notices.
    if (!response.isSuccess() || answer.is_discarded() || !fits(AnswerShape::Notices, answer) ||
        answer["cursor"].get<std::int64_t>() > MOST_TRUSTED_CURSOR ||
        (mCursor && answer["cursor"].get<std::int64_t>() < *mCursor)) {
        return onFailure(response);
    }

    const bool wasRegistered = mCursor.has_value();
    const Json& notices = answer["notices"];
    const bool wasHeld = Clock::now() - mAskedAtMs >= HELD_POLL_MS;
    mCursor = answer["cursor"].get<std::int64_t>();
    if (wasRegistered && notices.empty() && !wasHeld) {
        listenAfterPause();
    } else {
        mPauseMs = 0;
        listen();
    }
    // Notices that the server has dropped are told of by none: the game starts afresh, as after a registration.
    if (!wasRegistered || answer.value("dropped", false)) mBackend->dispatchEventWith(Backend::PUSH_REGISTERED);
    for (const Json& payload : notices) {
        mBackend->dispatchEventWith(Backend::PUSH_NOTICE, false, std::make_any<Json>(payload));
    }
}

void PushListener::onFailure(const HttpResponse& response) {
    if (response.status == BackendChannel::STATUS_NOT_LOGGED_IN) return mBackend->endLogin(mToken, true);

    const bool isFirstFailure = !mCursor && mPauseMs == 0;
    listenAfterPause();
    trace(fmt::format("Backend: push {} failed ({}): {}; again in {} s", mCursor ? "poll" : "register", response.status,
                      response.isSuccess() ? "the answer is not a cursor and the notices after it" : response.error,
                      mPauseMs / MS_PER_SECOND));
    if (isFirstFailure) mBackend->dispatchEventWith(Backend::PUSH_FAILED);
}

void PushListener::registerAfresh(const HttpResponse& response) {
    mCursor.reset();
    listenAfterPause();
    trace(fmt::format("Backend: push poll refused ({}): {}; registering again in {} s", response.status,
                      response.body.substr(0, MAX_TRACED_BYTES), mPauseMs / MS_PER_SECOND));
}

void PushListener::listenAfterPause() {
    mPauseMs = mPauseMs == 0 ? FIRST_PAUSE_MS : std::min(2 * mPauseMs, LONGEST_PAUSE_MS);
    mRetry = Timers::setTimeout(mPauseMs, {this, &PushListener::listen});
}

}  // namespace brackmoor
