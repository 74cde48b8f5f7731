/*
 * Stands in as the trace sink and sorts what passes into a short tail of recent lines and a list
 * of errors. An error is told by the growth of the uncaught error count, not by its wording.
 */
#include "drive/Journal.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/assets/MissingAssets.h"
#include "platform/core/Error.h"

namespace brackmoor::drive {
namespace {

constexpr std::size_t LINES_KEPT = 30;

}  // namespace

// Counting from the present number keeps earlier errors off the first line. The sink holds `this`,
// so the destructor must put the former one back.
Journal::Journal(bool echo)
    : mEcho(echo),
      mErrorsSeen(getUncaughtErrorCount()),
      mFormerSink(setTraceSink([this](std::string_view line) { record(line); })) {}

Journal::~Journal() {
    setTraceSink(mFormerSink);
}

std::string Journal::getLastLines() const {
    return fmt::to_string(fmt::join(mLastLines, "\n"));
}

std::vector<std::string> Journal::takeProblems() {
    // Emptying the list lets an error that recurs later be reported again.
    auto problems = std::exchange(mErrors, {});
    for (const auto& asset : takeMissingAssets()) problems.push_back("Missing " + asset);
    return problems;
}

void Journal::record(std::string_view line) {
    if (mEcho) fmt::print(stderr, "{}\n", line);
    mLastLines.emplace_back(line);
    if (mLastLines.size() > LINES_KEPT) mLastLines.pop_front();

    // An uncaught error is traced right after it is counted.
    const bool isError = std::exchange(mErrorsSeen, getUncaughtErrorCount()) != getUncaughtErrorCount();
    if (isError && std::ranges::find(mErrors, line) == mErrors.end()) mErrors.emplace_back(line);
}

}  // namespace brackmoor::drive
