/*
 * Appends analytics records to a log file in the storage folder. Both classes format their text
 * and pass it to `record`, which drops it when there is no `Runtime`. Session records are written
 * only between `startSession` and `endSession`, as tracked by `smInSession`; the records of
 * `WebAnalytics` need no session.
 */
#include "platform/runtime/Analytics.h"

#include <fstream>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

constexpr std::uintmax_t MAX_LOG_BYTES = 1'000'000;

// A record that cannot be written is dropped: analytics must never get in the player's way.
void record(std::string_view line) {
    if (!Runtime::exists()) return;
    const auto file = Runtime::get().getStorageFolder() / "analytics.log";

    std::error_code error;
    // For a missing file `file_size` sets the error and returns the largest value, so `!error` has
    // to be tested after it. The rename replaces an earlier .old file, so one past log is kept at
    // most.
    if (std::filesystem::file_size(file, error) > MAX_LOG_BYTES && !error)
        std::filesystem::rename(file, file.string() + ".old", error);
    std::ofstream(file, std::ios::app) << Clock::now() << ' ' << replaceAll(trim(line), "\n", " ") << '\n';
}

}  // namespace

WebAnalytics::WebAnalytics(std::string_view accountId) {
    if (accountId.empty()) fail("[WebAnalytics] The account id is empty");
}

void WebAnalytics::trackPageView(std::string_view page) {
    record(fmt::format("page {}", page));
}

void WebAnalytics::trackEvent(std::string_view category, std::string_view action, std::string_view label) {
    record(fmt::format("event {} {} {}", category, action, label));
}

bool SessionAnalytics::isSupported() {
    return Runtime::exists();
}

void SessionAnalytics::startSession(std::string_view key) {
    if (smInSession || key.empty()) return;
    smInSession = true;
    record("session start");
}

void SessionAnalytics::endSession() {
    // Ending twice writes one record, as the flag is read and cleared in one step.
    if (std::exchange(smInSession, false)) record("session end");
}

void SessionAnalytics::logEvent(std::string_view name) {
    if (smInSession) record(fmt::format("session event {}", name));
}

void SessionAnalytics::logError(std::string_view id, std::string_view message) {
    if (smInSession) record(fmt::format("session error {} {}", id, message));
}

}  // namespace brackmoor
