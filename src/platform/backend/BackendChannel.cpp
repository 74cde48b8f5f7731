/*
 * Builds signed JSON requests and sends the queued ones in order. enqueue() takes a function that
 * makes the request, and sendWaiting() runs such functions from the front of the queue until it
 * meets a write. mWriting then holds the queue until onWritten() has passed the answer on and
 * starts it again. Reads do not hold it, so several of them can be under way at once.
 */
#include "platform/backend/BackendChannel.h"

#include <array>

#include <fmt/format.h>
#include <sodium.h>

namespace brackmoor {
namespace {

std::string hmacSha256(std::string_view secret, std::string_view message) {
    const auto bytesOf = [](std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    crypto_auth_hmacsha256_state state;
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> code{};
    crypto_auth_hmacsha256_init(&state, bytesOf(secret), secret.size());
    crypto_auth_hmacsha256_update(&state, bytesOf(message), message.size());
    crypto_auth_hmacsha256_final(&state, code.data());
    return fmt::format("{:02x}", fmt::join(code, ""));
}

}  // namespace

HttpRequest BackendChannel::compose(std::string method, const std::string& path, std::string body,
                                    const std::string& token) const {
    // The signature covers the path from the version on, but not the address before it: version
    // "v2" and path "a/b" sign as the method, "/v2/a/b" and the body, one to a line.
    const std::string target = fmt::format("/{}/{}", mConfig.version, path);
    HttpRequest request{.method = std::move(method), .url = mConfig.address + target, .body = std::move(body)};
    // Method and body are read from the request here, since the parameters have been moved out of.
    request.headers = {
        {"Content-Type", "application/json"},
        {"X-Api-Key", mConfig.apiKey},
        {"X-Signature", hmacSha256(mConfig.secret, fmt::format("{}\n{}\n{}", request.method, target, request.body))}};
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    return request;
}

void BackendChannel::enqueue(std::function<HttpRequest()> compose, bool isWrite,
                             const Callback<const HttpResponse&>& onResponse) {
    mWaiting.push_back({std::move(compose), isWrite, onResponse.retained()});
    sendWaiting();
}

void BackendChannel::sendWaiting() {
    while (!mWriting && !mWaiting.empty()) {
        Waiting next = std::move(mWaiting.front());
        mWaiting.pop_front();
        // Set before the request leaves, so that an answer arriving from within send() would still
        // find the flag to clear.
        mWriting = next.isWrite;
        // The caller's callback becomes the bound first argument of onWritten(), which calls it in
        // its turn.
        if (next.isWrite) next.onResponse = {this, &BackendChannel::onWritten, next.onResponse};
        Http::send(next.compose(), next.onResponse);
    }
}

void BackendChannel::onWritten(const Callback<const HttpResponse&>& onResponse, const HttpResponse& response) {
    // The answer is taken in before the next request leaves, which may carry what it told.
    mWriting = false;
    onResponse(response);
    sendWaiting();
}

}  // namespace brackmoor
