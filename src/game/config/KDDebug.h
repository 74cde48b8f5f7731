#pragma once

#include <string_view>

#include "platform/core/Callback.h"

namespace brackmoor::KDDebug {

/// Writes one diagnostic line, in debug mode also to the console. Never pass it a token, a key or a password.
void debugTrace(std::string_view text);

/// Where the debug console takes its lines.
void setConsoleLog(Callback<std::string_view> log);

}  // namespace brackmoor::KDDebug
