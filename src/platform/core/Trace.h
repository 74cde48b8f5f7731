#pragma once

#include <functional>
#include <string_view>

namespace brackmoor {

/// Writes one diagnostic line. Never pass it a token, a key or a password.
void trace(std::string_view line);

using TraceSink = std::function<void(std::string_view line)>;

/// Sends the trace elsewhere (none: to standard error), and answers the sink that it replaces.
TraceSink setTraceSink(TraceSink sink);

}  // namespace brackmoor
