/*
 * Runs the game under a list of commands, from a script or from standard input, and answers each
 * with one line of JSON on standard output. main() reads the options and builds the Driver, run()
 * passes the lines on in order, and answer() turns a result or a failure into a reply. The exit
 * code tells success only if every reply was ok.
 */
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "drive/Commands.h"
#include "drive/Driver.h"
#include "platform/core/Strings.h"

namespace brackmoor::drive {
namespace {

Json answer(Driver& driver, std::string_view line) {
    Json reply = {{"ok", true}, {"command", line}};
    try {
        reply.update(runCommand(driver, line));
    } catch (const std::exception& error) {
        // A command that throws still gets a reply; whether the session goes on is left to run().
        reply["error"] = error.what();
    }
    if (const auto problems = driver.takeProblems(); !problems.empty()) reply["problems"] = problems;
    // Worked out last, so it overrides an "ok" in the command's own result, and an "error" in that
    // result counts as a failure too.
    reply["ok"] = !reply.contains("error") && !reply.contains("problems");
    reply["frame"] = driver.getFrame();
    return reply;
}

/// Answers whether all went well.
bool run(Driver& driver, std::istream& commands, bool stopAtError) {
    bool allWell = true;
    for (std::string text; std::getline(commands, text);) {
        const auto line = trim(text);
        if (line.empty() || line.starts_with('#')) continue;

        const auto reply = answer(driver, line);
        // Bytes that are not valid UTF-8 are replaced, as dump() would otherwise throw. std::endl
        // flushes, so a program at the other end can wait for each answer.
        std::cout << reply.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        allWell = allWell && reply["ok"].get<bool>();
        // Problems alone do not stop a script; they only spoil the exit code.
        if (stopAtError && reply.contains("error")) {
            fmt::print(stderr, "The game's last words:\n{}\n", driver.getJournal().getLastLines());
            break;
        }
    }
    return allWell;
}

}  // namespace
}  // namespace brackmoor::drive

int main(int argc, char** argv) try {
    using namespace brackmoor::drive;

    DriverOptions options;
    std::string script;
    CLI::App commandLine("Runs the game without a display, under a script. See docs/driver.md.", "brackmoor-drive");
    options.game.describe(commandLine);
    commandLine.add_option("--seed", options.seed, "Seeds the game's chance and the monkey's [1]");
    commandLine.add_option("--now", options.nowMs, "The device's clock at the start, in ms since the epoch");
    commandLine.add_option("--zone", options.zoneOffsetMinutes, "Minutes that the device is ahead of UTC [0]");
    commandLine.add_flag("--verbose", options.verbose, "Write the game's trace to standard error");
    commandLine.add_option("script", script, "The commands [standard input]")->check(CLI::ExistingFile);
    if (const auto exitCode = brackmoor::parseCommandLine(commandLine, argc, argv)) return *exitCode;

    Driver driver(options);
    std::ifstream file(script);
    return run(driver, script.empty() ? std::cin : file, !script.empty()) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "brackmoor-drive: {}\n", error.what());
    return EXIT_FAILURE;
}
