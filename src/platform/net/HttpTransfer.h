#pragma once

#include <chrono>
#include <memory>

#include <curl/curl.h>

#include "platform/net/Http.h"

namespace brackmoor {

/// One request on its way. Private to `Http`.
class HttpTransfer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    HttpTransfer(CURLM* pool, HttpRequest request, const Callback<const HttpResponse&>& onResponse);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    void start();

    /// Takes the result that curl reported for `handle`.
    static void finish(CURL* handle, CURLcode result);
    void abort(std::string cause);
    /// When it has been out for longer than its patience, moving or not.
    void abortIfOverdue();

    bool isFinished() const { return mFinished; }
    bool isLongPoll() const { return mRequest.longPoll; }
    TimePoint getStartTime() const { return mStartTime; }

    void reportProgress();
    void answer() const { mOnResponse(mResponse); }

private:
    static std::size_t receive(char* bytes, std::size_t size, std::size_t count, void* transfer);

    void describeRequest();
    curl_off_t count(CURLINFO what) const;

    CURLM* mPool;
    HttpRequest mRequest;
    HttpResponse mResponse;
    Callback<const HttpResponse&> mOnResponse;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> mHeaders{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> mHandle{nullptr, curl_easy_cleanup};
    TimePoint mStartTime = std::chrono::steady_clock::now();
    std::size_t mBytesReported = 0;
    bool mFinished = false;
};

}  // namespace brackmoor
