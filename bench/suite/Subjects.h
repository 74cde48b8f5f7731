#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brackmoor::bench {

/// How a figure's value reads, in the table and in its target. A figure in `TimesFloor` is read in the floor's own
/// unit, seconds for the window's opening, and stands in the table and against its target as a multiple of the floor.
enum class Unit { Milliseconds, Seconds, PerSecond, Count, Megabytes, Percent, Growth, TimesRealTime, TimesFloor };

/// Which of the floors a figure is read against.
enum class Floor { None, WindowOpening, QuadFrame, QuadOwnWork, PingRate, PingLatency, OneClientPing };

struct Target {
    enum class Bound { AtMost, AtLeast, None };
    Bound bound = Bound::None;
    double limit = 0;

    bool isMetBy(double value) const {
        return bound == Bound::None || (bound == Bound::AtMost ? value <= limit : value >= limit);
    }
};

constexpr Target atMost(double limit) {
    return {Target::Bound::AtMost, limit};
}
constexpr Target atLeast(double limit) {
    return {Target::Bound::AtLeast, limit};
}

/// A value read from a program's output, with what it was worked out from when that helps.
struct Reading {
    double value = 0;
    std::string note;
};

/// Answers none when the output lacks the figure.
using Reader = std::function<std::optional<Reading>(std::string_view output)>;

struct Figure {
    std::string title;
    Target target;
    Unit unit;
    Floor floor;
    Reader read;
};

/// One of the benchmark programs beside this one, and the figures that its output holds.
struct Subject {
    std::string name;     ///< for --only
    std::string program;  ///< in the same folder
    std::vector<std::string> arguments;
    int runs = 1;  ///< the figures come from the last run: the earlier ones warm the machine's caches
    std::vector<Figure> figures;
};

/// `scratch` is a folder for the programs to keep their files in.
std::vector<Subject> listSubjects(const std::filesystem::path& scratch);

}  // namespace brackmoor::bench
