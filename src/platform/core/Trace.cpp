/*
 * Hands a line to the installed sink as it is, or writes it to standard error with a newline when
 * none is set; the sink's storage outlives other statics, so tracing works during exit.
 */
#include "platform/core/Trace.h"

#include <cstdio>
#include <utility>

#include <fmt/core.h>

#include "platform/core/Immortal.h"

namespace brackmoor {
namespace {

TraceSink& traceSink() {
    static Immortal<TraceSink> sink;
    return *sink;
}

}  // namespace

void trace(std::string_view line) {
    if (traceSink()) return traceSink()(line);
    std::fputs(fmt::format("{}\n", line).c_str(), stderr);
}

TraceSink setTraceSink(TraceSink sink) {
    return std::exchange(traceSink(), std::move(sink));
}

}  // namespace brackmoor
