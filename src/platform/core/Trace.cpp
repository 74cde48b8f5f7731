#include "platform/core/Trace.h"

#include <cstdio>
#include <set>
#include <string>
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

void notBuiltYet(std::string_view callee) {
    static std::set<std::string> reported;
    if (reported.emplace(callee).second) trace(fmt::format("Not built yet: {}", callee));
}

}  // namespace brackmoor
