/*
 * Lists the benchmark programs to run and how to pick their figures out of what they print. A
 * subject names a program, its arguments and its figures; a figure carries a target, a unit, a
 * floor and a reader, a closure that is handed the program's output after the run. The readers
 * come from a few small makers, most of which search the output line by line with a regular
 * expression, while the sprites' JSON report is parsed instead. The patterns repeat the wording of
 * the programs' lines, so when such a line changes, its figure has no value until the pattern here
 * follows.
 */
#include "Subjects.h"

#include <charconv>
#include <regex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace brackmoor::bench {
namespace {

/// The number in `group` of each line that matches `pattern`, in order.
std::vector<double> findNumbers(std::string_view output, const std::string& pattern, int group) {
    // Compiled anew on each call. A malformed pattern throws std::regex_error, and does so when
    // the figure is read, after its program has run, not when the list of subjects is built.
    const std::regex expression(pattern);
    std::vector<double> numbers;
    // The lines are cut by hand so that `^` in a pattern means the start of a line: whether it
    // also matches after a newline inside a longer text differs between standard libraries. Empty
    // output gives no pass at all, and a newline at the very end adds no empty last line.
    for (std::size_t start = 0; start < output.size();) {
        // Without a newline after the last line, find() answers npos, which min() turns into the
        // output's size. For "a\nbc" the first pass has start 0 and end 1, the second start 2 and
        // end 4; start then becomes 5 and the loop ends.
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string_view line = output.substr(start, end - start);
        // Moves on before the match is tried, because the `continue` below would otherwise look at
        // the same line for ever.
        start = end + 1;

        // Matches on the view's own iterators, so no line is copied. The match points into
        // `output` and means nothing once that text is gone.
        std::match_results<std::string_view::const_iterator> match;
        // A search, not a match of the whole line: a pattern may stop early and leave the rest of
        // the line free to change. A line gives one number at most, from its first match.
        if (!std::regex_search(line.begin(), line.end(), match, expression)) continue;
        // The position counts from the start of the line, as substr() needs it. In "splash shown
        // 0.25 s" the group begins at 15 and is 4 long, which gives "0.25".
        const auto text =
            line.substr(static_cast<std::size_t>(match.position(group)), static_cast<std::size_t>(match.length(group)));
        double number = 0;
        // from_chars takes both ends of the text, as a view has no terminating zero, and reads a
        // point as the decimal point whatever the locale. Text that the pattern lets through but
        // that is no number, such as a lone "." for `[0-9.]+`, is left out rather than counted as
        // zero.
        if (std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc())
            numbers.push_back(number);
    }
    return numbers;
}

// The number in `group` of the first matching line. Most patterns have one group; `group` is 2
// where a shared pattern already uses the first, as with the draw calls that follow a frame line's
// 99th percentile, or a server line's p99 after its rate.
Reader first(std::string pattern, int group = 1) {
    // The reader owns its pattern, since it is called long after this function has returned. It is
    // also called when the program failed or ran out of time, so it has to cope with output that
    // is cut short or empty.
    return [pattern = std::move(pattern), group](std::string_view output) -> std::optional<Reading> {
        const auto numbers = findNumbers(output, pattern, group);
        // None is not zero: the table then says why there is no value, whereas a zero would count
        // as a reading and meet an at-most target.
        if (numbers.empty()) return std::nullopt;
        return Reading{numbers.front(), {}};
    };
}

/// How much the last of the matching lines holds more than the first, in per cent of the first.
Reader growth(std::string pattern, std::string_view unit) {
    // `unit` is kept as a view and not copied, so it must outlive the reader. The callers pass
    // string literals, which do; a temporary string would leave it dangling.
    return [pattern = std::move(pattern), unit](std::string_view output) -> std::optional<Reading> {
        const auto numbers = findNumbers(output, pattern, 1);
        // One line alone shows no growth, and a first value of zero would be divided by.
        if (numbers.size() < 2 || numbers.front() <= 0) return std::nullopt;
        // From 200 MB to 210 MB gives 100 * 10 / 200 = 5, noted as "200 -> 210 MB", which just
        // meets a target of at most 5. A fall comes out negative and meets it too. Lines in
        // between are not looked at, so a peak that has gone by the last line does not show.
        return Reading{100 * (numbers.back() - numbers.front()) / numbers.front(),
                       fmt::format("{} -> {} {}", numbers.front(), numbers.back(), unit)};
    };
}

/// The first line's number in per cent of the second's.
Reader share(std::string pattern, std::string baselinePattern, std::string_view unit = "/s") {
    // The figure's pattern comes first and the baseline's second; swapped, they give the inverse
    // share. `unit` goes straight behind the number in the note, so one that needs a space brings
    // it along, as " ms" does and "/s" does not. It is a view here as well and must outlive the
    // reader.
    return [pattern = std::move(pattern), baselinePattern = std::move(baselinePattern),
            unit](std::string_view output) -> std::optional<Reading> {
        // Both numbers are read from group 1 of the same run's output, which is why a server
        // line's median has a pattern of its own.
        const auto numbers = findNumbers(output, pattern, 1);
        const auto baseline = findNumbers(output, baselinePattern, 1);
        // A baseline can be printed as zero when it is too small for its decimals; the figure then
        // has no value instead of an infinite one.
        if (numbers.empty() || baseline.empty() || baseline.front() <= 0) return std::nullopt;
        // 57 frames/s against 60 frames/s gives 100 * 57 / 60 = 95. For rates, a share under 100
        // means slower than the baseline; for medians in ms, a share over 100 does. Hence at-least
        // targets go with the former and at-most targets with the latter.
        return Reading{100 * numbers.front() / baseline.front(),
                       fmt::format("{}{} against {}{}", numbers.front(), unit, baseline.front(), unit)};
    };
}

/// How many times the line's second number goes into its first.
Reader ratio(std::string pattern) {
    // The pattern needs two groups, the dividend first. A line with "worst 24 ms, drawn again 16
    // ms" gives 1.5, a plain factor and not per cent.
    return [pattern = std::move(pattern)](std::string_view output) -> std::optional<Reading> {
        const auto numbers = findNumbers(output, pattern, 1);
        const auto baseline = findNumbers(output, pattern, 2);
        if (numbers.empty() || baseline.empty() || baseline.front() <= 0) return std::nullopt;
        return Reading{numbers.front() / baseline.front(),
                       fmt::format("{} ms against {} ms", numbers.front(), baseline.front())};
    };
}

/// A value from the JSON report of a Google Benchmark program.
Reader benchmarkValue(std::string benchmark, std::string field) {
    // `benchmark` has to equal the reported name in full: a suffix that the library adds, such as
    // "_mean" for repeated runs, makes it another name.
    return [benchmark = std::move(benchmark),
            field = std::move(field)](std::string_view output) -> std::optional<Reading> {
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // which is no object and so ends in none below. The whole output has to be JSON, so a
        // stray line printed beside the report would cost all figures read from it.
        const auto report = nlohmann::json::parse(output, nullptr, false);
        // The key is checked first because `[]` on a constant JSON object must not be asked for a
        // key that it lacks.
        if (!report.is_object() || !report.contains("benchmarks")) return std::nullopt;
        for (const auto& entry : report["benchmarks"]) {
            // An entry with the right name but without a number in `field` is passed over, and the
            // search goes on. The number is taken as it stands, without a look at the report's
            // time unit, so a `cpu_time` shown in milliseconds has to be reported in them.
            if (entry.value("name", "") == benchmark && entry.contains(field) && entry[field].is_number())
                return Reading{entry[field].get<double>(), {}};
        }
        return std::nullopt;
    };
}

// The programs' own lines, as they print them.
constexpr auto MS = "([0-9.]+) ms";

// The title goes into the pattern unescaped, so characters such as parentheses or a plus in it
// would act as regex syntax.
std::string frameLine(std::string_view title) {
    // Group 1 is the 99th percentile; the median is matched but not captured. This is a format
    // string too, so a regex repeat count in braces would need them doubled.
    return fmt::format("^{}: median [0-9.]+ ms, 99th percentile {}", title, MS);
}

// Group 1 is the worst first drawing, group 2 the second drawing. first() takes the worst time
// alone, ratio() divides the one by the other.
std::string firstDrawingLine(std::string_view title) {
    return fmt::format("^{}: worst {}, drawn again {}", title, MS, MS);
}

/// The worst frame's second drawing on the clock and what its first cost the frame thread beyond it, against the
/// second: the same frames, without the time that software GL waited for a core.
std::string ownFirstDrawingLine(std::string_view title) {
    // Group 1 is the factor before "times". The difference before it may carry either sign, since
    // a first drawing can come out cheaper than the second.
    return fmt::format("^{}: .*; its own work [-+0-9.]+ ms beyond drawn again, ([0-9.]+) times", title);
}

// Group 1 is the rate, in digits without separators, group 2 the p99. After the name come spaces
// and then the rate, and `^` holds the name to the line's start, so "round write" does not pick up
// the line of "one client: round write".
std::string serverLine(std::string_view name) {
    return fmt::format("^{} +([0-9]+)/s +median +[0-9.]+ ms +p99 +([0-9.]+) ms", name);
}

// The same line as above, but with the median as group 1, where share() looks for it.
std::string serverMedian(std::string_view name) {
    return fmt::format("^{} +[0-9]+/s +median +([0-9.]+) ms", name);
}

}  // namespace

// Called twice by the program: first with an empty path, for the names that --only accepts, then
// with the real folder for the run. So it must build the list without touching the disk. Subjects
// run in the order given here, and may share a program under different arguments, as the server's
// do.
std::vector<Subject> listSubjects(const std::filesystem::path& scratch) {
    // These two must repeat the titles in board-bench's output to the letter, as they become part
    // of the patterns. The whole frames stand against a quad's whole frame, the own work against a
    // quad's own work.
    const std::string boardFiring = "whole frames, the attack lanes firing";
    const std::string ownFiring = "our own work, the attack lanes firing";
    return {
        {.name = "startup",
         .program = "startup-bench",
         .arguments = {"--offline", "--scale", "1", "--storage", (scratch / "startup").string()},
         .runs = 2,
         .figures =
             {
                 {"start, warm: first frame", atMost(0.3), Unit::Seconds, Floor::WindowOpening,
                  first(R"(^splash shown +([0-9.]+) s)")},
                 {"start, warm: title takes input", atMost(1), Unit::Seconds, Floor::WindowOpening,
                  first(R"(^title playable +([0-9.]+) s)")},
                 // From the launch these include the 0.35 s for which the start holds the full percentage on
                 // purpose, itself four to six empty windows' openings here, so they carry no target; the two
                 // below, less that pause, are what is left for the game to answer for and carry the start's goals.
                 {"start, warm: title's first frame", Target{}, Unit::TimesFloor, Floor::WindowOpening,
                  first(R"(^title drawn +([0-9.]+) s)")},
                 {"start, warm: map's first frame", Target{}, Unit::TimesFloor, Floor::WindowOpening,
                  first(R"(^map drawn +([0-9.]+) s)")},
                 {"start, warm: title's first frame beyond the pause", atMost(4), Unit::TimesFloor,
                  Floor::WindowOpening, first(R"(^title beyond the pause +([0-9.]+) s)")},
                 {"start, warm: map's first frame beyond the pause", atMost(6), Unit::TimesFloor, Floor::WindowOpening,
                  first(R"(^map beyond the pause +([0-9.]+) s)")},
                 {"deactivated game: CPU, % of a core", atMost(1), Unit::Percent, Floor::None,
                  first(R"(^in the background ([0-9.]+) %)")},
             }},
        {.name = "sprites",
         .program = "sprite-bench",
         .arguments = {"--benchmark_format=json"},
         .figures =
             {
                 {"5,000 moving sprites: own CPU a frame", atMost(1), Unit::Milliseconds, Floor::QuadOwnWork,
                  benchmarkValue("movingSpritesOwnWork", "cpu_time")},
                 {"5,000 sprites of one picture: batches", atMost(1), Unit::Count, Floor::None,
                  benchmarkValue("movingSpritesDrawn", "batches")},
                 {"steady frame: allocations", atMost(0), Unit::Count, Floor::None,
                  benchmarkValue("movingSpritesDrawn", "allocations")},
             }},
        {.name = "computer",
         .program = "computer-bench",
         .figures =
             {
                 {"computer's move, worst", atMost(1), Unit::Milliseconds, Floor::None,
                  first(R"(^computer's move +median [0-9.]+ ms, 99% [0-9.]+ ms, worst ([0-9.]+) ms)")},
                 {"undrawn battles, speed", atLeast(200), Unit::TimesRealTime, Floor::None,
                  first(R"(^battles +([0-9.]+) times real time)")},
             }},
        {.name = "battle",
         .program = "board-bench",
         .figures =
             {
                 {"full board firing: draw calls a frame", atMost(60), Unit::Count, Floor::None,
                  first(frameLine(boardFiring) + ", at most ([0-9]+) draw calls", 2)},
                 {"full board firing: own work a frame, p99", atMost(1), Unit::Milliseconds, Floor::QuadOwnWork,
                  first(frameLine(ownFiring))},
                 {"full board firing: whole frame, p99", atMost(16.7), Unit::Milliseconds, Floor::QuadFrame,
                  first(frameLine(boardFiring))},
             }},
        {.name = "collection",
         .program = "collection-bench",
         .figures =
             {
                 {"deck builder: page turn, worst", atMost(100), Unit::Milliseconds, Floor::QuadFrame,
                  first(fmt::format("^page turns: .*, worst {}", MS))},
                 {"deck builder: filter change, worst", atMost(100), Unit::Milliseconds, Floor::QuadFrame,
                  first(fmt::format("^filter changes: .*, worst {}", MS))},
                 {"deck builder: frame, p99", atMost(16.7), Unit::Milliseconds, Floor::QuadFrame,
                  first(fmt::format("^frames: .*, 99th percentile {}", MS))},
                 {"deck builder: memory over 100 page turns", atMost(5), Unit::Growth, Floor::None,
                  growth(R"(^after +[0-9]+ page turns: ([0-9]+) MB)", "MB")},
             }},
        {.name = "map",
         .program = "map-bench",
         .figures =
             {
                 {"map: assets load, first visit", atMost(500), Unit::Milliseconds, Floor::None,
                  first(R"(^map opens \(first visit.*: loaded in ([0-9]+) ms)")},
                 {"map: assets load, second visit", atMost(500), Unit::Milliseconds, Floor::None,
                  first(R"(^map opens \(second visit\): loaded in ([0-9]+) ms)")},
                 {"map dragged, streaming: frame, p99", atMost(16.7), Unit::Milliseconds, Floor::QuadFrame,
                  first(fmt::format("^frames while dragging and gliding: .*, 99th percentile {}", MS))},
                 {"map: memory over 3 trips", atMost(5), Unit::Growth, Floor::None,
                  growth(R"(^trip [0-9]+.* ([0-9]+) MB,)", "MB")},
             }},
        {.name = "pictures",
         .program = "picture-bench",
         .figures =
             {
                 {"first battle frame, worst", atMost(33), Unit::Milliseconds, Floor::QuadFrame,
                  first(firstDrawingLine("first battle frames"))},
                 {"first battle frame against drawn again, own work", atMost(1.5), Unit::Count, Floor::None,
                  first(ownFirstDrawingLine("first battle frames"))},
                 {"first battle frame against drawn again, clock", Target{}, Unit::Count, Floor::None,
                  ratio(firstDrawingLine("first battle frames"))},
                 {"zoomed card, worst frame", atMost(33), Unit::Milliseconds, Floor::QuadFrame,
                  first(firstDrawingLine("zoomed cards"))},
                 {"zoomed card against drawn again, own work", atMost(1.5), Unit::Count, Floor::None,
                  first(ownFirstDrawingLine("zoomed cards"))},
                 {"zoomed card against drawn again, clock", Target{}, Unit::Count, Floor::None,
                  ratio(firstDrawingLine("zoomed cards"))},
                 {"pack reveal, worst frame", atMost(33), Unit::Milliseconds, Floor::QuadFrame,
                  first(firstDrawingLine("pack reveal"))},
                 {"pack reveal against drawn again, own work", atMost(1.5), Unit::Count, Floor::None,
                  first(ownFirstDrawingLine("pack reveal"))},
                 {"pack reveal against drawn again, clock", Target{}, Unit::Count, Floor::None,
                  ratio(firstDrawingLine("pack reveal"))},
             }},
        {.name = "pace",
         .program = "pace-bench",
         .figures =
             {
                 {"first tutorial battle, real time: memory, 5 min against 30 s", atMost(10), Unit::Growth, Floor::None,
                  growth(R"(^after +[0-9]+ s: ([0-9]+) MB)", "MB")},
                 {"first tutorial battle: frame rate, % of finishing each frame", atLeast(95), Unit::Percent,
                  Floor::None,
                  share(R"(^paced: ([0-9.]+) frames a second)", R"(^finishing each frame: ([0-9.]+) frames a second)",
                        " frames/s")},
             }},
        {.name = "match",
         .program = "match-bench",
         .figures =
             {
                 {"PvP turn reaches the other device, worst", atMost(100), Unit::Milliseconds, Floor::OneClientPing,
                  first(R"(^[0-9]+ rounds: median [0-9]+ ms, worst ([0-9]+) ms)")},
             }},
        {.name = "server",
         .program = "server-bench",
         .figures =
             {
                 {"server: match reads", atLeast(10'000), Unit::PerSecond, Floor::PingRate,
                  first(serverLine("match read"))},
                 {"server: match read, p99", atMost(50), Unit::Milliseconds, Floor::PingLatency,
                  first(serverLine("match read"), 2)},
                 {"server: durable round writes", atLeast(3'000), Unit::PerSecond, Floor::PingRate,
                  first(serverLine("round write"))},
                 {"server: round write, p99", atMost(50), Unit::Milliseconds, Floor::PingLatency,
                  first(serverLine("round write"), 2)},
                 // Against SQLite alone on the same disk, with the server's journal settings; the storage layer's
                 // own commits beside them tell its share of the difference.
                 {"server: one client's round write, median, % of bare SQLite's commit", atMost(200), Unit::Percent,
                  Floor::None,
                  share(serverMedian("one client: round write"), serverMedian("SQLite alone: one row a commit"),
                        " ms")},
                 {"server: the storage layer's commit, median, % of bare SQLite's",
                  {},
                  Unit::Percent,
                  Floor::None,
                  share(serverMedian("storage layer: one row a commit"), serverMedian("SQLite alone: one row a commit"),
                        " ms")},
                 {"server: 100 clients' round writes, % of bare SQLite's commits of 100 rows", atLeast(60),
                  Unit::Percent, Floor::None,
                  share(serverLine("100 clients: round writes"), serverLine("SQLite alone: 100 rows a commit"))},
                 {"server: the storage layer's commits of 100 rows, % of bare SQLite's",
                  {},
                  Unit::Percent,
                  Floor::None,
                  share(serverLine("storage layer: 100 rows a commit"), serverLine("SQLite alone: 100 rows a commit"))},
                 {"server: one client's match read, median, % of a ping", atMost(200), Unit::Percent, Floor::None,
                  share(serverMedian("one client: match read"), serverMedian("one client: ping"), " ms")},
                 // Held polls stop at their cap, three quarters of the server's open files: 15,000 of 20,000.
                 {"server: held push connections", atLeast(15'000), Unit::Count, Floor::None,
                  first(R"(^([0-9]+) push connections in [0-9]+ MB)")},
                 {"server: memory with them held", atMost(400), Unit::Megabytes, Floor::None,
                  first(R"(^[0-9]+ push connections in ([0-9]+) MB)")},
                 {"matchmaking among 98,000 finished, % of rate", atLeast(90), Unit::Percent, Floor::PingRate,
                  share(serverLine("matchmaking, 98,000 finished"), serverLine("matchmaking, none finished"))},
                 {"ranking, the best 50", {}, Unit::PerSecond, Floor::PingRate, first(serverLine("ranking"))},
                 {"profile read median, 30 asking pictures, % of idle", atMost(300), Unit::Percent, Floor::PingLatency,
                  first(R"(^profile read median with 30 asking pictures: ([0-9]+)% of idle)")},
             }},
        // Three servers on PostgreSQL behind the shipped proxy, so this one needs BRACKMOOR_TEST_POSTGRES (see
        // cmake/postgres.sh); the hung server's reads stand beside a bare ping through the same proxy.
        {.name = "front door",
         .program = "server-bench",
         .arguments = {"--front-door"},
         .figures =
             {
                 {"front door: requests refused, 100 players behind one address, each holding a poll", atMost(0),
                  Unit::Percent, Floor::None,
                  first(R"(^front door: [0-9]+ players behind one address.*\(([0-9.]+) %)")},
                 {"front door: players refused any request, of those 100", atMost(0), Unit::Count, Floor::None,
                  first(R"(^front door: [0-9]+ players behind one address.* ([0-9]+) of the players refused any)")},
                 {"front door: a read while one server of three is hung, worst", atMost(10'000), Unit::Milliseconds,
                  Floor::None, first(R"(^front door: a read while one server of three is hung.* worst ([0-9.]+) ms)")},
                 {"front door: a read while one server of three is hung, median, % of a ping through the proxy",
                  {},
                  Unit::Percent,
                  Floor::None,
                  share(R"(^front door: a read while one server of three is hung.*: p50 ([0-9.]+) ms)",
                        R"(^front door: a bare ping through the proxy p50 ([0-9.]+) ms)", " ms")},
             }},
        // Each beside the same request with the server idle; the floods come from addresses of their own.
        {.name = "costly routes",
         .program = "server-bench",
         .arguments = {"--costly"},
         .figures =
             {
                 {"social login median, one address's 90 connections looping logins, % of idle",
                  {},
                  Unit::Percent,
                  Floor::None,
                  share(serverMedian("social login, 1x90 looping"), serverMedian("social login, idle"), " ms")},
                 {"social login median, five such addresses, % of idle",
                  {},
                  Unit::Percent,
                  Floor::None,
                  share(serverMedian("social login, 5x90 looping"), serverMedian("social login, idle"), " ms")},
                 {"own cheap search median, one player's 32 connections of costly searches, % of idle",
                  {},
                  Unit::Percent,
                  Floor::None,
                  share(serverMedian("own search, 32 costly"), serverMedian("own search, idle"), " ms")},
             }},
    };
}

}  // namespace brackmoor::bench
