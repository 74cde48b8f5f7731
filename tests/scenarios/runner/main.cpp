/*
 * Turns the command line into one scenario run: the chosen script is read from the battle file and
 * played, each problem goes to standard error, and the exit code tells whether there was any.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "scenarios/runner/Runner.h"

// The try block is the function's whole body, so a throw while reading or playing also ends in a
// message and a failing exit code.
int main(int argc, char** argv) try {
    using namespace brackmoor::scenario;

    std::filesystem::path file;
    std::string which;
    bool verbose = false;
    CLI::App commandLine("Plays one battle scenario. See tests/scenarios/battles/README.md.", "battle-scenario");
    commandLine.add_option("file", file, "A battle file")->required()->check(CLI::ExistingFile);
    commandLine.add_option("scenario", which, "Its number in the file, or the start of its title [the first]");
    commandLine.add_flag("--verbose", verbose, "Write the game's trace to standard error");
    if (const auto exitCode = brackmoor::parseCommandLine(commandLine, argc, argv)) return *exitCode;

    const auto problems = Runner().run(readScript(file, which), file.parent_path() / "fixture", verbose);
    for (const auto& problem : problems) fmt::print(stderr, "{}, {}\n", file.filename().string(), problem);
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "battle-scenario: {}\n", error.what());
    return EXIT_FAILURE;
}
