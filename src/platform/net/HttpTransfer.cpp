/*
 * Carries one request through libcurl's multi interface, from building the easy handle to holding
 * the answer. `Http` makes the object, calls `start` or `abort`, and then drives the shared pool,
 * which calls `receive` as bytes arrive. A full answer, a curl error and a timeout all end with
 * `mFinished` set and `mResponse` ready for `answer`. curl keeps raw pointers to this object, so
 * it must stay in place until its handle has left the pool.
 */
#include "platform/net/HttpTransfer.h"

#include <algorithm>

namespace brackmoor {
namespace {

// Far above any honest answer, and low enough that an endless one cannot use up the memory.
constexpr std::size_t MAX_BODY_BYTES = 256 * 1024 * 1024;

}  // namespace

HttpTransfer::HttpTransfer(CURLM* pool, HttpRequest request, const Callback<const HttpResponse&>& onResponse)
    : mPool(pool), mRequest(std::move(request)), mOnResponse(onResponse.retained()) {}

HttpTransfer::~HttpTransfer() {
    // The handle has to leave the pool before `mHandle` cleans it up. Members die in reverse
    // order, so it also goes before the header list it points to.
    if (mHandle) curl_multi_remove_handle(mPool, mHandle.get());
}

void HttpTransfer::start() {
    mHandle.reset(curl_easy_init());
    if (!mHandle) return abort("Cannot start a request");

    CURL* const handle = mHandle.get();
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    describeRequest();
    if (const auto result = curl_multi_add_handle(mPool, handle); result != CURLM_OK)
        abort(curl_multi_strerror(result));
}

void HttpTransfer::describeRequest() {
    CURL* const handle = mHandle.get();
    curl_easy_setopt(handle, CURLOPT_URL, mRequest.url.c_str());
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, mRequest.method.c_str());
    // POSTFIELDS makes curl send a body, even one of 0 bytes, while CUSTOMREQUEST still sets the
    // method's name. curl does not copy these bytes, so `mRequest` must keep them unchanged until
    // the transfer ends.
    if (mRequest.method != "GET" || !mRequest.body.empty()) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mRequest.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, mRequest.body.data());
    }

    mHeaders.reset(curl_slist_append(nullptr, "Expect:"));  // spares large bodies a round trip
    for (const auto& [name, value] : mRequest.headers)
        curl_slist_append(mHeaders.get(), std::string(name).append(": ").append(value).c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, mHeaders.get());
}

std::size_t HttpTransfer::receive(char* bytes, std::size_t size, std::size_t count, void* transfer) {
    std::string& body = static_cast<HttpTransfer*>(transfer)->mResponse.body;
    // Taking fewer bytes than offered makes curl fail the transfer, which reaches `finish` as an
    // error. The check comes before the append, so a body can end one piece above the limit.
    if (body.size() > MAX_BODY_BYTES) return 0;
    body.append(bytes, size * count);
    return size * count;
}

void HttpTransfer::finish(CURL* handle, CURLcode result) {
    void* owner = nullptr;
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &owner);
    auto& transfer = *static_cast<HttpTransfer*>(owner);
    if (result != CURLE_OK) return transfer.abort(curl_easy_strerror(result));

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    transfer.mResponse.status = static_cast<int>(status);
    transfer.mFinished = true;
}

void HttpTransfer::abort(std::string cause) {
    if (mHandle) curl_multi_remove_handle(mPool, mHandle.get());
    // Replaces the whole answer: a partly received body is dropped and the status is 0 again.
    mResponse = {.error = std::move(cause)};
    mFinished = true;
}

// Counted from the start, not from the last byte: a server or a network that trickles its answer would otherwise keep
// the request, and every request queued behind it, waiting for as long as it liked.
void HttpTransfer::abortIfOverdue() {
    // A finished answer may still be waiting for `deliver`, and a late timeout must not replace
    // it.
    if (mFinished) return;
    const std::chrono::milliseconds patience(mRequest.idleTimeoutMs);
    if (std::chrono::steady_clock::now() - mStartTime > patience) abort("The request timed out");
}

void HttpTransfer::reportProgress() {
    if (mResponse.body.size() <= mBytesReported) return;
    mBytesReported = mResponse.body.size();
    mRequest.onProgress(std::ssize(mResponse.body), std::max<curl_off_t>(0, count(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T)));
}

curl_off_t HttpTransfer::count(CURLINFO what) const {
    curl_off_t bytes = 0;
    curl_easy_getinfo(mHandle.get(), what, &bytes);
    return bytes;
}

}  // namespace brackmoor
