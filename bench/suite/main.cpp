// Runs the benchmark programs that stand beside it, one after another, and prints the figures that they measure in one
// table, each beside its target and beside a floor that this program measures itself in the same run. It reports
// what it measured, misses included, and passes no judgement of its own: its exit code says only whether it ran.
// With `--markdown` it also writes the table as a Markdown page, with when it began and the machine's processors.
//
//     build/bin/brackmoor-bench [--only battle] [--time-limit 40] [--markdown docs/figures.md]

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ranges>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include "BenchProgram.h"
#include "Floors.h"
#include "Subjects.h"
#include "platform/runtime/Options.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor::bench {
namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr double DEFAULT_TIME_LIMIT_MINUTES = 30;

std::string withThousands(double value) {
    std::string digits = fmt::format("{:.0f}", value);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > (digits.front() == '-' ? 1 : 0); at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string formatMilliseconds(double ms) {
    const int decimals = ms < 1 ? 3 : ms < 10 ? 2 : ms < 100 ? 1 : 0;
    return fmt::format("{:.{}f} ms", ms, decimals);
}

std::string formatValue(double value, Unit unit) {
    switch (unit) {
        case Unit::Milliseconds: return formatMilliseconds(value);
        case Unit::Seconds: return fmt::format("{:.3f} s", value);
        case Unit::PerSecond: return withThousands(value) + "/s";
        case Unit::Count: return value == std::floor(value) ? withThousands(value) : fmt::format("{:.2f}", value);
        case Unit::Megabytes: return fmt::format("{:.0f} MB", value);
        case Unit::Percent: return fmt::format("{:.1f} %", value);
        case Unit::Growth: return fmt::format("{:+.1f} %", value);
        case Unit::TimesRealTime: return fmt::format("{:.0f} x real time", value);
        case Unit::TimesFloor: return fmt::format("{:.1f} x floor", value);
    }
    return fmt::format("{}", value);
}

/// A limit reads as its designer wrote it: 16.7 ms, not 16.70 ms.
std::string formatLimit(double limit, Unit unit) {
    switch (unit) {
        case Unit::Milliseconds: return fmt::format("{} ms", limit);
        case Unit::Seconds: return fmt::format("{} s", limit);
        case Unit::Percent:
        case Unit::Growth: return fmt::format("{} %", limit);
        default: return formatValue(limit, unit);
    }
}

std::string describeTarget(const Target& target, Unit unit) {
    switch (target.bound) {
        case Target::Bound::AtMost: return (unit == Unit::Growth ? "<= +" : "<= ") + formatLimit(target.limit, unit);
        case Target::Bound::AtLeast: return ">= " + formatLimit(target.limit, unit);
        case Target::Bound::None: return "none set";
    }
    return {};
}

std::string describeFloor(Floor floor, const Floors& floors) {
    const auto& gl = floors.gl;
    const auto& ping = floors.ping;
    switch (floor) {
        case Floor::None: return "";
        case Floor::WindowOpening:
            return gl ? fmt::format("empty window opens {:.3f} s", gl->windowOpeningMs / 1000) : "not measured";
        case Floor::QuadFrame:
            return gl ? "one quad, p99 " + formatMilliseconds(gl->quadFrame.percentile99) : "not measured";
        case Floor::QuadOwnWork:
            return gl ? "one quad's own work, p99 " + formatMilliseconds(gl->quadOwnWork.percentile99) : "not measured";
        case Floor::PingRate: return ping ? "ping " + withThousands(ping->perSecond) + "/s" : "not measured";
        case Floor::PingLatency: return ping ? "ping p99 " + formatMilliseconds(ping->percentile99Ms) : "not measured";
        case Floor::OneClientPing: return ping ? "one ping " + formatMilliseconds(ping->oneClientMs) : "not measured";
    }
    return {};
}

/// The floor in the unit that its figures are read in, where a figure may be a multiple of it.
std::optional<double> floorValue(Floor floor, const Floors& floors) {
    if (floor == Floor::WindowOpening && floors.gl) return floors.gl->windowOpeningMs / 1000;
    return std::nullopt;
}

std::string describeEnding(const ProgramRun& run) {
    switch (run.ending) {
        case ProgramRun::Ending::Finished: return "not in its output";
        case ProgramRun::Ending::Failed:
            return run.exitCode < 0 ? "not measured: crashed" : fmt::format("not measured: failed ({})", run.exitCode);
        case ProgramRun::Ending::OutOfTime: return "not measured: out of time";
        case ProgramRun::Ending::Missing: return "not measured: not built";
    }
    return {};
}

/// Columns are as wide as their widest cell, counted in characters rather than bytes.
class Table {
public:
    using Row = std::array<std::string, 5>;

    void add(Row row) { mRows.push_back(std::move(row)); }

    void print() const {
        std::array<std::size_t, 5> widths{};
        for (const auto& row : mRows)
            for (std::size_t column = 0; column < row.size(); ++column)
                widths[column] = std::max(widths[column], width(row[column]));
        for (const auto& row : mRows) {
            std::string line;
            for (std::size_t column = 0; column < row.size(); ++column) {
                line += row[column] + std::string(widths[column] - width(row[column]) + 2, ' ');
            }
            fmt::print("{}\n", line.substr(0, line.find_last_not_of(' ') + 1));
        }
    }

    /// The same rows as a Markdown table, the first of them its header.
    std::string markdown() const {
        std::string text;
        for (std::size_t row = 0; row < mRows.size(); ++row) {
            text += "|";
            for (const auto& cell : mRows[row]) text += " " + escaped(cell) + " |";
            text += "\n";
            if (row == 0) text += "|---|---|---|---|---|\n";
        }
        return text;
    }

private:
    static std::string escaped(std::string_view cell) {
        std::string text;
        for (const char byte : cell) text += byte == '|' ? std::string("\\|") : std::string(1, byte);
        return text;
    }

    static std::size_t width(std::string_view text) {
        return static_cast<std::size_t>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
    }

    std::vector<Row> mRows;
};

/// The load average over the last one, five and fifteen minutes.
std::string readLoadAverage() {
    std::string one, five, fifteen;
    std::ifstream("/proc/loadavg") >> one >> five >> fifteen;
    if (one.empty()) return "unknown";
    return fmt::format("{}, {}, {}", one, five, fifteen);
}

/// The floors measured at the start, a line each.
std::vector<std::string> describeFloorsAtStart(const Floors& floors) {
    std::vector<std::string> lines;
    if (const auto& gl = floors.gl) {
        lines.push_back(fmt::format("Floors: an empty GL window opens in {}, and clears in {} (p99 {});",
                                    formatMilliseconds(gl->windowOpeningMs), formatMilliseconds(gl->emptyFrame.median),
                                    formatMilliseconds(gl->emptyFrame.percentile99)));
        lines.push_back(
            fmt::format("        one textured full-screen quad takes {} a frame (p99 {}), its own work {} (p99 {});",
                        formatMilliseconds(gl->quadFrame.median), formatMilliseconds(gl->quadFrame.percentile99),
                        formatMilliseconds(gl->quadOwnWork.median), formatMilliseconds(gl->quadOwnWork.percentile99)));
    }
    if (const auto& ping = floors.ping) {
        lines.push_back(
            fmt::format("        the server's bare ping: {}/s from 32 clients, median {}, p99 {}; one client alone {}.",
                        withThousands(ping->perSecond), formatMilliseconds(ping->medianMs),
                        formatMilliseconds(ping->percentile99Ms), formatMilliseconds(ping->oneClientMs)));
    }
    for (const auto& problem : floors.problems) lines.push_back("Floor not measured, " + problem);
    return lines;
}

/// The run as a page of its own: when and on how many processors it ran, the floors, then the table and what failed.
/// How busy the machine was shows in the floors; the load averages are printed with the run, for its notes.
void writeMarkdown(const fs::path& file, const std::string& startedAt, const Floors& floorsAtStart, const Table& table,
                   const std::vector<std::string>& failures) {
    std::string page =
        "# Figures\n\n"
        "What `brackmoor-bench` measures, each figure beside its target and beside its floor. A floor is measured just "
        "before its subject, so that a busy machine shows as a high floor.\n\n";
    page += fmt::format("| the machine and the run | |\n|---|---|\n| begun | {} |\n| processors | {} |\n\n", startedAt,
                        std::thread::hardware_concurrency());
    for (auto line : describeFloorsAtStart(floorsAtStart)) {
        line.erase(0, line.find_first_not_of(' '));
        page += line + "\n";
    }
    page += "\n" + table.markdown();
    if (!failures.empty()) page += "\n```\n";
    for (const auto& failure : failures) page += failure;
    if (!failures.empty()) page += "```\n";

    std::ofstream out(file);
    out << page;
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

/// The last lines of what a failed program said, to show why.
std::string lastLines(std::string_view text, std::size_t count) {
    std::vector<std::string_view> lines;
    for (const auto line : std::views::split(text, '\n')) lines.emplace_back(line.begin(), line.end());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string kept;
    for (std::size_t line = lines.size() > count ? lines.size() - count : 0; line < lines.size(); ++line)
        kept += fmt::format("    {}\n", lines[line]);
    return kept;
}

struct Options {
    std::string only;
    double timeLimitMinutes = DEFAULT_TIME_LIMIT_MINUTES;
    fs::path markdownFile;  ///< empty: the table goes to standard output only
};

int run(const Options& options) {
    // The figures are those of software GL without a display, and of a game that plays no sound.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const auto begun = WallClock::now();
    const auto deadline = begun + std::chrono::duration_cast<WallClock::duration>(
                                      std::chrono::duration<double, std::ratio<60>>(options.timeLimitMinutes));
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    const TemporaryFolder scratch;
    const std::string loadAtStart = readLoadAverage();
    const std::string startedAt = fmt::format("{:%Y-%m-%d %H:%M} UTC", fmt::gmtime(std::time(nullptr)));

    fmt::print(stderr, "brackmoor-bench: measuring the floors\n");
    const Floors floorsAtStart = measureFloors(true, true);

    Table table;
    table.add({"figure", "measured", "target", "floor", ""});
    std::vector<std::string> failures;
    for (const auto& subject : listSubjects(scratch.getPath())) {
        if (!options.only.empty() && subject.name != options.only) continue;

        // A shared machine's load comes and goes, so each subject stands beside floors measured just before it.
        const auto needs = [&subject](std::initializer_list<Floor> kinds) {
            return std::ranges::any_of(
                subject.figures, [kinds](const Figure& figure) { return std::ranges::count(kinds, figure.floor) > 0; });
        };
        const bool inTime = WallClock::now() < deadline;
        Floors floors = measureFloors(inTime && needs({Floor::WindowOpening, Floor::QuadFrame, Floor::QuadOwnWork}),
                                      inTime && needs({Floor::PingRate, Floor::PingLatency, Floor::OneClientPing}));
        // A window opens several times faster once this process has loaded GL's libraries, as it has after the
        // first floors; a game that starts loads them itself, so it stands against the first opening.
        if (floors.gl && floorsAtStart.gl) floors.gl->windowOpeningMs = floorsAtStart.gl->windowOpeningMs;
        for (const auto& problem : floors.problems)
            failures.push_back(fmt::format("Floor not measured, {}\n", problem));

        ProgramRun last;
        for (int round = 1; round <= subject.runs; ++round) {
            fmt::print(stderr, "brackmoor-bench: {}{}\n", subject.program,
                       subject.runs > 1 ? fmt::format(", run {} of {}", round, subject.runs) : "");
            last = runProgram(folder / subject.program, subject.arguments, deadline);
            if (last.ending != ProgramRun::Ending::Finished) break;
        }
        fmt::print(stderr, "brackmoor-bench: {} took {:.0f} s\n", subject.program, last.seconds);
        if (last.ending == ProgramRun::Ending::Failed)
            failures.push_back(fmt::format("{} said:\n{}", subject.program, lastLines(last.errors, 5)));

        for (const auto& figure : subject.figures) {
            auto reading = figure.read(last.output);
            if (reading && figure.unit == Unit::TimesFloor) {
                const auto floor = floorValue(figure.floor, floors);
                if (floor && *floor > 0)
                    *reading = {reading->value / *floor, fmt::format("{:.3f} s", reading->value)};
                else
                    reading.reset();
            }
            std::string measured = describeEnding(last);
            std::string verdict;
            if (reading) {
                measured = formatValue(reading->value, figure.unit);
                if (!reading->note.empty()) measured += fmt::format(" ({})", reading->note);
                if (figure.target.bound != Target::Bound::None)
                    verdict = figure.target.isMetBy(reading->value) ? "met" : "MISSED";
            }
            table.add({figure.title, measured, describeTarget(figure.target, figure.unit),
                       describeFloor(figure.floor, floors), verdict});
        }
    }

    fmt::print(
        "Load average over 1, 5 and 15 minutes: {} at the start, {} at the end; {} processors; {:.0f} minutes.\n",
        loadAtStart, readLoadAverage(), std::thread::hardware_concurrency(),
        std::chrono::duration<double, std::ratio<60>>(WallClock::now() - begun).count());
    for (const auto& line : describeFloorsAtStart(floorsAtStart)) fmt::print("{}\n", line);
    fmt::print("The floor column was measured again just before each subject.\n");
    fmt::print("\n");
    table.print();
    for (const auto& failure : failures) fmt::print("\n{}", failure);
    if (!options.markdownFile.empty()) writeMarkdown(options.markdownFile, startedAt, floorsAtStart, table, failures);
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace brackmoor::bench

int main(int argc, char** argv) try {
    using namespace brackmoor::bench;
    Options options;
    std::vector<std::string> names;
    for (const auto& subject : listSubjects({})) names.push_back(subject.name);

    CLI::App commandLine("Runs the benchmarks and prints their figures beside their targets and this machine's floors.",
                         "brackmoor-bench");
    commandLine.add_option("--only", options.only, "Run one subject")->check(CLI::IsMember(names));
    commandLine
        .add_option("--time-limit", options.timeLimitMinutes,
                    "Minutes for the whole run; a program still "
                    "running then is stopped [30]")
        ->check(CLI::PositiveNumber);
    commandLine.add_option("--markdown", options.markdownFile,
                           "Also write the table to this file as Markdown, with the date and the machine's processors");
    if (const auto exitCode = brackmoor::parseCommandLine(commandLine, argc, argv)) return *exitCode;

    return run(options);
} catch (const std::exception& error) {
    fmt::print(stderr, "brackmoor-bench: {}\n", error.what());
    return EXIT_FAILURE;
}
