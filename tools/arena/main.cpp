/*
 * Reads the command line, runs the one trial it names and turns the trial's answer into the exit
 * code. The options write straight into `effort`, `survey` and `changes`, so what is not given
 * keeps its default. A std::exception on the way ends in the handler at the bottom, which prints
 * it and reports failure.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "arena/Trials.h"

int main(int argc, char** argv) try {
    using namespace brackmoor::arena;

    Effort effort;
    Survey survey;
    std::vector<std::string> changes;
    CLI::App commandLine("Has the driver's player fight many battles. See docs/content.md.", "brackmoor-arena");
    // Subcommands take over the fallthrough setting when they are added, so it has to be set
    // before them. It lets `--jobs` stand after `soak` as well as before it.
    commandLine.require_subcommand(1)->fallthrough();
    commandLine.add_option("--battles", effort.battles, "In all for the soak, else for each level or pairing [20]")
        ->check(CLI::PositiveNumber);
    commandLine.add_option("--seed", effort.firstSeed, "That of the first battle [1]")->check(CLI::NonNegativeNumber);
    commandLine.add_option("--jobs", effort.jobs, "Battles at a time [2]")->check(CLI::PositiveNumber);

    const auto* soakCommand = commandLine.add_subcommand("soak", "Random decks, with the rules' invariants checked");
    auto* levels = commandLine.add_subcommand("levels", "Wins and stars in each level of the campaign");
    levels->add_option("numbers", survey.levels, "The levels [all]");
    levels->add_option("--chart", survey.chart, "Draws the result into this SVG file");
    auto* factions = commandLine.add_subcommand("factions", "Each faction's best deck against the others");
    for (auto* command : {levels, factions})
        command->add_option("--set", changes, "ATTRIBUTE=VALUE: tries out a change to the level");
    if (const auto exitCode = brackmoor::parseCommandLine(commandLine, argc, argv)) return *exitCode;

    // Splits at the first equals sign, so "a=b=c" sets a to "b=c". Of two changes to one attribute
    // the later wins.
    for (const auto& change : changes)
        survey.changes[change.substr(0, change.find('='))] = change.substr(change.find('=') + 1);
    const bool allWell = *soakCommand ? soak(effort)
                         : *levels    ? surveyLevels(effort, survey)
                                      : compareFactions(effort, survey.changes);
    return allWell ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "brackmoor-arena: {}\n", error.what());
    return EXIT_FAILURE;
}
