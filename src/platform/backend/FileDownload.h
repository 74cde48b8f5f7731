#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Callback.h"

namespace brackmoor {

/// Fetches one of the backend's files part by part, so that it can be paused and goes on where it stopped.
/// The player must be logged in.
class FileDownload : public Object {
public:
    /// After each of these the download is paused, and still pending.
    enum class Failure { Expired, NoConnectivity, NoFreeSpace };

    struct Listeners {
        Callback<std::int64_t, std::int64_t> onData;  ///< the bytes received and expected
        Callback<> onFinished;
        Callback<Failure> onFailed;
    };

    /// Starts paused. `destination` is replaced.
    FileDownload(std::string fileId, std::filesystem::path destination, Listeners listeners);

    void resume();
    void pause() { mPaused = true; }
    bool isPending() const { return !mFinished; }

    void dispose() override { pause(); }

private:
    void onPart(bool success, const nlohmann::json& part);
    bool append(const std::string& bytes);
    void stopFor(Failure failure);

    std::string mFileId;
    std::filesystem::path mDestination;
    Listeners mListeners;
    int mNextPart = 0;
    std::int64_t mReceived = 0;
    bool mPaused = true;
    bool mAsking = false;
    bool mFinished = false;
};

}  // namespace brackmoor
