/*
 * Runs another program as a child process and gives back how it ended, how long it took and what
 * it printed. The parent forks, the child points its standard output and errors at two files in a
 * temporary folder and becomes the program, and the parent polls until it ends or the deadline
 * passes. The files are read only after the child has been reaped.
 */
#include "BenchProgram.h"

#include <csignal>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor::bench {
namespace {

using namespace std::chrono_literals;
using WallClock = std::chrono::steady_clock;

constexpr auto POLL_INTERVAL = 50ms;

/// In the child: never returns.
[[noreturn]] void becomeProgram(std::vector<std::string>& words, const TemporaryFolder& folder) {
    // A group of its own, so that a run out of time can be ended with the servers that it started; and no orphan
    // when the bench itself is interrupted.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The descriptors close at execv, but the copies that dup2 makes do not, so the program keeps
    // only its standard output and errors.
    const int output = open((folder / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int errors = open((folder / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execv(arguments.front(), arguments.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which sees a Failed run with exit code 127.
    _exit(127);
}

}  // namespace

ProgramRun runProgram(const std::filesystem::path& program, std::vector<std::string> arguments,
                      WallClock::time_point deadline) {
    ProgramRun run;
    // The ending is still Missing here, and nothing has been started.
    if (access(program.c_str(), X_OK) != 0) return run;

    const TemporaryFolder folder;
    arguments.insert(arguments.begin(), program.string());
    const auto start = WallClock::now();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        run.ending = ProgramRun::Ending::Failed;
        run.errors = "Cannot start a process";
        return run;
    }
    if (child == 0) becomeProgram(arguments, folder);
    // Parent and child both set the group, so it exists before the kill below whichever of them
    // runs first.
    setpgid(child, child);

    int status = 0;
    // The end is noticed at the next poll, so `seconds` can be up to about 50 ms too long.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (WallClock::now() >= deadline) {
            // The negative number addresses the whole group; the waitpid after it reaps the child.
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            run.ending = ProgramRun::Ending::OutOfTime;
            break;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    run.seconds = std::chrono::duration<double>(WallClock::now() - start).count();
    run.output = readFile(folder / "output");
    run.errors = readFile(folder / "errors");
    if (run.ending == ProgramRun::Ending::OutOfTime) return run;

    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
    run.ending = succeeded ? ProgramRun::Ending::Finished : ProgramRun::Ending::Failed;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace brackmoor::bench
