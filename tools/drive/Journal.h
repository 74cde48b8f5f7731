#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Trace.h"

namespace brackmoor::drive {

/// Takes over the game's trace while it lives: keeps its last lines for a failure's report, and picks out the problems.
class Journal {
public:
    /// With `echo` every line also goes to standard error.
    explicit Journal(bool echo);
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    ~Journal();

    std::string getLastLines() const;

    /// The uncaught errors and missing assets since the last call, each once.
    std::vector<std::string> takeProblems();

private:
    void record(std::string_view line);

    bool mEcho;
    int mErrorsSeen;
    std::deque<std::string> mLastLines;
    std::vector<std::string> mErrors;
    TraceSink mFormerSink;
};

}  // namespace brackmoor::drive
