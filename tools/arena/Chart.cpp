/*
 * Builds the picture as SVG text, piece by piece. drawChart works out the size from the highest
 * level, then lays down the background, the scale, the legend and one group of bars for each map.
 * Shapes are painted in the order they are written, so what comes later covers what came before.
 * Positions in the plot come from xOf and yOf, and the shapes and texts from box and label.
 */
#include "arena/Chart.h"

#include <array>

#include <fmt/format.h>

namespace brackmoor::arena {
namespace {

constexpr int LEVELS_PER_MAP = 10;

constexpr double LEFT = 48;
constexpr double TOP = 48;
// From one bar's left edge to the next. A bar is 1.5 narrower, which leaves the gap between them.
constexpr double PITCH = 7;
constexpr double PLOT_HEIGHT = 240;
constexpr double MARGIN = 36;

constexpr const char* INK = "#2b2a24";
constexpr const char* MEAN_COLOUR = "#a8322a";

struct Band {
    int stars;
    const char* colour;
    const char* label;
};
// Bars of one level share a base line and are painted in this order, so the bands must go from the
// widest share to the narrowest or the later ones would hide the earlier.
constexpr std::array BANDS = {Band{0, "#c9c3a0", "won"}, Band{2, "#8a9460", "two stars"},
                              Band{3, "#4a5a34", "three stars"}};

// Levels count from 1: level 1 starts at 48 and level 11 at 118.
double xOf(int level) {
    return LEFT + (level - 1) * PITCH;
}

// SVG's y grows downwards, so 100% lies at 48, 50% at 168 and 0% at 288.
double yOf(double percent) {
    return TOP + PLOT_HEIGHT * (1 - percent / 100);
}

std::string box(double x, double y, double width, double height, std::string_view colour) {
    return fmt::format(R"(<rect x="{:g}" y="{:.1f}" width="{:g}" height="{:.1f}" fill="{}"/>)"
                       "\n",
                       x, y, width, height, colour);
}

std::string label(double x, double y, std::string_view anchor, std::string_view text) {
    return fmt::format(R"(<text x="{:g}" y="{:g}" text-anchor="{}" fill="{}">{}</text>)"
                       "\n",
                       x, y, anchor, INK, text);
}

std::string drawScale(double right) {
    std::string svg;
    for (int percent = 0; percent <= 100; percent += 20) {
        svg += box(LEFT, yOf(percent), right - LEFT, 0.5, "#b5b09a");
        // The shifts keep the text clear of the plot's left edge and bring its middle about level
        // with the line.
        svg += label(LEFT - 6, yOf(percent) + 4, "end", fmt::format("{}%", percent));
    }
    return svg;
}

std::string drawLegend(int battles, double right) {
    constexpr double ENTRY_WIDTH = 110;
    constexpr double BASELINE = 26;
    std::string svg = label(right, BASELINE, "end", fmt::format("{} battles a level, without boosts", battles));
    double x = LEFT;
    for (const Band& band : BANDS) {
        svg += box(x, BASELINE - 10, 11, 11, band.colour) + label(x + 16, BASELINE, "start", band.label);
        x += ENTRY_WIDTH;
    }
    // After the three bands x has moved on to 378, the place of the fourth entry.
    return svg + box(x, BASELINE - 6, 11, 2.5, MEAN_COLOUR) + label(x + 16, BASELINE, "start", "mean of the map");
}

std::string drawMap(int map, const std::map<int, Tally>& tallies) {
    // Map 2 covers levels 11 to 20. The loop below visits just those of them that have a tally.
    const int first = (map - 1) * LEVELS_PER_MAP + 1;
    std::string svg;
    double sum = 0;
    int levels = 0;
    for (auto each = tallies.lower_bound(first); each != tallies.lower_bound(first + LEVELS_PER_MAP);
         ++each, ++levels) {
        sum += each->second.getWinRate();
        for (const Band& band : BANDS) {
            const double top = yOf(each->second.getStarRate(band.stars));
            svg += box(xOf(each->first), top, PITCH - 1.5, yOf(0) - top, band.colour);
        }
    }
    // A map without tallies has no mean, and dividing by its number of levels would be a division
    // by zero.
    if (levels == 0) return svg;

    const double width = LEVELS_PER_MAP * PITCH;
    // The mean is over the levels that were played, not over all ten places of the map.
    return svg + box(xOf(first), yOf(sum / levels) - 1, width - 1.5, 2.5, MEAN_COLOUR) +
           label(xOf(first) + width / 2, yOf(0) + 18, "middle", fmt::format("map {}", map));
}

}  // namespace

// Needs at least one tally, since the last one sets the size. If the last level is 23, that makes
// 3 maps, a right edge at 258 and a width of 294.
std::string drawChart(const std::map<int, Tally>& talliesByLevel) {
    const auto& [lastLevel, lastTally] = *talliesByLevel.rbegin();
    const int maps = (lastLevel + LEVELS_PER_MAP - 1) / LEVELS_PER_MAP;
    const double right = xOf(maps * LEVELS_PER_MAP + 1);
    const double width = right + MARGIN;
    const double height = yOf(0) + MARGIN;

    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{:g}" height="{:g}" font-family="sans-serif" font-size="12">)"
        "\n",
        width, height);
    // The caption takes its number of battles from the last level's tally and speaks for them all,
    // so each level should have been played equally often.
    svg += box(0, 0, width, height, "#f4f0e0") + drawScale(right) + drawLegend(lastTally.battles, right);
    for (int map = 1; map <= maps; ++map) svg += drawMap(map, talliesByLevel);
    return svg + "</svg>\n";
}

}  // namespace brackmoor::arena
