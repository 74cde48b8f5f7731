#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace brackmoor::bench {

/// How a benchmark program's run ended, and what it printed.
struct ProgramRun {
    enum class Ending { Finished, Failed, OutOfTime, Missing };

    Ending ending = Ending::Missing;
    int exitCode = 0;  ///< of a failed run; -1 when a signal ended it
    double seconds = 0;
    std::string output;
    std::string errors;
};

/// Runs `program` with `arguments` and waits for it, but not past `deadline`: then it is killed, with all that it
/// started, and its run counts as out of time.
ProgramRun runProgram(const std::filesystem::path& program, std::vector<std::string> arguments,
                      std::chrono::steady_clock::time_point deadline);

}  // namespace brackmoor::bench
