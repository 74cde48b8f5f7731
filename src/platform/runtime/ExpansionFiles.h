#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"

namespace brackmoor {

/// The part of the assets that a phone's store delivers apart from the app. Here that is the baked asset folder, which
/// is always present; tests play the store through the static operations. Every event comes on a later frame.
class ExpansionFiles : public EventDispatcher {
public:
    static constexpr std::string_view STATUS = "expansionStatus";      ///< data: `Status`
    static constexpr std::string_view STATE = "expansionState";        ///< data: `State`
    static constexpr std::string_view PROGRESS = "expansionProgress";  ///< data: `Progress`

    struct Status {
        bool main = false;  ///< the main file is present
        bool patch = false;
    };

    enum class State { Completed, Failed, FailedNoInternet, Paused };

    struct Progress {
        int percent = 0;
        std::string progress;
        std::string timeRemaining;
        std::string speed;
    };

    /// Answered by a `STATUS` event.
    void requestStatus();

    /// `key` identifies the build to the store; without one the download fails.
    void startDownload(std::string_view key);
    void resumeDownload();
    bool isDownloading() const { return mDownloading; }

    /// Where a relative path lies in the expansion files. The file need not exist.
    std::filesystem::path getFile(std::string_view path) const;

    static void simulateAbsence();
    void simulateProgress(const Progress& progress);
    void simulateState(State state);

private:
    void announce(std::string_view type, std::any data);

    static inline bool smPresent = true;

    bool mDownloading = false;
};

}  // namespace brackmoor
