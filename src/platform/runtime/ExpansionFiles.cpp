/*
 * Plays the part of a store's download service: calls set flags, and the answers go out through
 * `announce` as events on the next frame. Whether the files are present is shared by all
 * instances, while each has its own download flag.
 */
#include "platform/runtime/ExpansionFiles.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

void ExpansionFiles::requestStatus() {
    announce(STATUS, Status{.main = smPresent});
}

void ExpansionFiles::startDownload(std::string_view key) {
    mDownloading = !key.empty();
    if (!mDownloading) announce(STATE, State::Failed);
}

void ExpansionFiles::resumeDownload() {
    mDownloading = true;
}

std::filesystem::path ExpansionFiles::getFile(std::string_view path) const {
    return Runtime::get().getApplicationFolder() / path;
}

void ExpansionFiles::simulateAbsence() {
    smPresent = false;
}

void ExpansionFiles::simulateProgress(const Progress& progress) {
    announce(PROGRESS, progress);
}

void ExpansionFiles::simulateState(State state) {
    // Any reported state ends the download, `Paused` included, until `resumeDownload` sets the
    // flag again.
    mDownloading = false;
    if (state == State::Completed) smPresent = true;
    announce(STATE, state);
}

void ExpansionFiles::announce(std::string_view type, std::any data) {
    // The type is held as a view until the event goes out, so its text must outlive this call, as
    // the class constants do.
    Timers::nextFrame({this, [this, type, data = std::move(data)] { dispatchEventWith(type, false, data); }});
}

}  // namespace brackmoor
