/*
 * Asks the platform whether the main expansion file is on the device and downloads it if it is
 * not. check sends the request, and the answer comes back as an event to onStatus, which either
 * calls the mOnPresent callback or starts the download. A completed download leads back to check,
 * so the callback is reached through a status that confirms the file and not through the
 * download's own report.
 */
#include "game/resources/ExpansionFilesMng.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/view/components/LogPanel.h"
#include "platform/runtime/ExpansionFiles.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {

namespace {

void keepOnMessageLine(const std::string& text, bool withSound = true) {
    if (const auto log = InstanceMng::getLogPanel()) log->setLogText(text, true, false, withSound);
}

}  // namespace

ExpansionFilesMng::ExpansionFilesMng(Callback<> onPresent)
    : mFiles(make<ExpansionFiles>()), mOnPresent(std::move(onPresent)) {
    mFiles->addEventListener(ExpansionFiles::STATUS, this, &ExpansionFilesMng::onStatus);
}

void ExpansionFilesMng::check() {
    mFiles->requestStatus();
}

void ExpansionFilesMng::onStatus(Event& event) {
    const auto log = InstanceMng::getLogPanel();
    mPresent = event.getData<ExpansionFiles::Status>().main;
    if (mPresent) {
        if (log) log->removeLog();
        mOnPresent();
        return;
    }
    mFiles->addEventListener(ExpansionFiles::PROGRESS, this, &ExpansionFilesMng::onProgress);
    mFiles->addEventListener(ExpansionFiles::STATE, this, &ExpansionFilesMng::onState);
    if (log) log->setLogText("Download started...");
    mFiles->startDownload(Runtime::get().getSettings().get("expansion_download_key"));
}

void ExpansionFilesMng::onState(Event& event) {
    switch (event.getData<ExpansionFiles::State>()) {
        case ExpansionFiles::State::Completed:
            // Both listeners go before the new check, because onStatus adds them again if the main
            // file is still absent, and each report could then be handled twice.
            mFiles->removeEventListeners(ExpansionFiles::PROGRESS);
            mFiles->removeEventListeners(ExpansionFiles::STATE);
            return check();
        case ExpansionFiles::State::Failed: return keepOnMessageLine("Expansion files download failed.");
        case ExpansionFiles::State::FailedNoInternet:
            return keepOnMessageLine("The system could not download the expansion files because you have no Internet");
        // A pause is not waited out: the message is shown and the download is told to resume at
        // once.
        case ExpansionFiles::State::Paused: keepOnMessageLine("Download paused."); return mFiles->resumeDownload();
    }
}

void ExpansionFilesMng::onProgress(Event& event) {
    const auto& report = event.getData<ExpansionFiles::Progress>();
    keepOnMessageLine(fmt::format("Downloading - Percent: {} - Progress: {} - Time left: {} - Speed: {}",
                                  report.percent, report.progress, report.timeRemaining, report.speed),
                      false);
}

}  // namespace brackmoor
