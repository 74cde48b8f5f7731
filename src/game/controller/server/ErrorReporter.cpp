/*
 * Turns each uncaught exception into a report with its error code, text, screen and time. Online,
 * the report goes to the server once the server's time has been fetched; offline, it joins a
 * bounded list that manageOfflineErrors later empties. The session analytics, where supported, get
 * the error in both cases.
 */
#include "game/controller/server/ErrorReporter.h"

#include <system_error>

#include "game/InstanceMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/screens/Screen.h"
#include "game/utils/TimerUtil.h"
#include "platform/core/Error.h"
#include "platform/runtime/Analytics.h"

namespace brackmoor {
namespace {

/// An error in the frame loop comes sixty times a second, and the first few tell the story.
constexpr std::size_t MAX_OFFLINE_ERRORS = 100;

ErrorReport describe(const std::exception& error) {
    const auto* const systemError = dynamic_cast<const std::system_error*>(&error);
    const auto screen = InstanceMng::getCurrentScreen();
    // Only a std::system_error carries a code; any other exception is reported as 0.
    return {.errId = systemError ? systemError->code().value() : 0,
            .stackTrace = error.what(),
            .screenName = screen ? screen->getPageName() : "",
            .timeMS = TimerUtil::currentTimeMillis(),
            .online = ServerConnection::isOnline()};
}

void sendWithServerTime(ErrorReport report) {
    // Replaces the device's time with the server's. Reports made offline keep the device's.
    InstanceMng::getServerConnection()->getServerTime([report](const Date& time) mutable {
        report.timeMS = time.getTime();
        InstanceMng::getServerConnection()->createUncaughtErrInstance(report);
    });
}

}  // namespace

void ErrorReporter::init() {
    setUncaughtErrorHandler(Callback<const std::exception&>(this, &ErrorReporter::handleGlobalErrors));
}

void ErrorReporter::handleGlobalErrors(const std::exception& error) {
    const ErrorReport report = describe(error);
    if (report.online) {
        // The list keeps the first 100 errors; later ones are not stored.
        sendWithServerTime(report);
    } else if (mOfflineErrorsCatalog.size() < MAX_OFFLINE_ERRORS) {
        mOfflineErrorsCatalog.push_back(report);
    }
    if (SessionAnalytics::isSupported()) SessionAnalytics::logError(std::to_string(report.errId), report.stackTrace);
}

void ErrorReporter::manageOfflineErrors() {
    // The list is emptied before the loop, so an error reported meanwhile joins a fresh list and
    // does not disturb this one.
    for (const auto& report : std::exchange(mOfflineErrorsCatalog, {})) {
        InstanceMng::getServerConnection()->createUncaughtErrInstance(report);
    }
}

}  // namespace brackmoor
