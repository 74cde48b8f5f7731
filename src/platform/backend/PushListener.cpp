#include "platform/backend/PushListener.h"

#include <nlohmann/json.hpp>

#include "platform/backend/Backend.h"
#include "platform/backend/BackendChannel.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

constexpr int POLL_TIMEOUT_MS = 35'000;  // the server holds a poll for 25 s
constexpr double RETRY_MS = 3000;

}  // namespace

PushListener::PushListener(const Ref<Backend>& backend, std::string token)
    : mBackend(backend), mToken(std::move(token)) {}

void PushListener::dispose() {
    Http::cancel(mRequest);
    Timers::clear(mRetry);
}

void PushListener::listen() {
    const BackendChannel& channel = *mBackend->mChannel;
    HttpRequest request = mCursor ? channel.compose("POST", "push/poll", Json{{"cursor", *mCursor}}.dump(), mToken)
                                  : channel.compose("POST", "push/register", "", mToken);
    if (mCursor) {
        request.longPoll = true;
        request.idleTimeoutMs = POLL_TIMEOUT_MS;
    }
    mRequest = Http::send(std::move(request), {this, &PushListener::onResponse});
}

void PushListener::onResponse(const HttpResponse& response) {
    if (!mBackend) return;
    const Json answer = Json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    if (!response.isSuccess() || !answer.contains("cursor")) return onFailure(response.status);

    const bool wasRegistered = mCursor.has_value();
    mCursor = answer.at("cursor").get<std::int64_t>();
    listen();
    if (!wasRegistered) mBackend->dispatchEventWith(Backend::PUSH_REGISTERED);
    for (const Json& payload : answer.at("notices")) {
        mBackend->dispatchEventWith(Backend::PUSH_NOTICE, false, std::make_any<Json>(payload));
    }
}

void PushListener::onFailure(int status) {
    if (status == BackendChannel::STATUS_NOT_LOGGED_IN) return mBackend->endLogin(mToken);

    const bool isFirstFailure = !mCursor && mRetry == 0;
    mRetry = Timers::setTimeout(RETRY_MS, {this, &PushListener::listen});
    if (isFirstFailure) mBackend->dispatchEventWith(Backend::PUSH_FAILED);
}

}  // namespace brackmoor
