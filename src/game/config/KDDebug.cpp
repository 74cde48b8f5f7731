/*
 * Passes each line to the trace and, in debug mode, also to one console callback that
 * setConsoleLog replaces.
 */
#include "game/config/KDDebug.h"

#include "game/config/Config.h"
#include "platform/core/Trace.h"

namespace brackmoor::KDDebug {
namespace {

Callback<std::string_view> smConsoleLog;

}  // namespace

void debugTrace(std::string_view text) {
    trace(text);
    if (Config::isDebug()) smConsoleLog(text);
}

void setConsoleLog(Callback<std::string_view> log) {
    smConsoleLog = std::move(log);
}

}  // namespace brackmoor::KDDebug
