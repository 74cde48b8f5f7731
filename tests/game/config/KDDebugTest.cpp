#include <gmock/gmock.h>

#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "platform/core/Trace.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;

// The runtime's trace hears every line; the console only while debug mode is on.
TEST(KDDebug, TracesAlwaysAndFeedsTheConsoleOnlyInDebugMode) {
    std::vector<std::string> traced;
    std::vector<std::string> console;
    const auto previous = setTraceSink([&](std::string_view line) { traced.emplace_back(line); });
    KDDebug::setConsoleLog([&](std::string_view line) { console.emplace_back(line); });

    KDDebug::debugTrace("quiet");
    Config::setIsDebug(true);
    KDDebug::debugTrace("loud");
    Config::setIsDebug(false);
    setTraceSink(previous);
    KDDebug::setConsoleLog({});

    EXPECT_THAT(traced, ElementsAre("quiet", "loud"));
    EXPECT_THAT(console, ElementsAre("loud"));
}

}  // namespace
}  // namespace brackmoor
