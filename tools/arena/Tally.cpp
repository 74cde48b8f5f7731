/*
 * Sums up a run of battles once, in the constructor, and keeps the scores of the wins sorted so
 * that a share of them can be looked up by index.
 */
#include "arena/Tally.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace brackmoor::arena {

Tally::Tally(std::span<const Json> outcomes) : battles(static_cast<int>(outcomes.size())) {
    for (const Json& outcome : outcomes) {
        if (outcome.contains("error")) {
            ++errors;
            fmt::print(stderr, "{}\n", outcome["error"].get<std::string>());
        }
        if (!outcome.value("won", false)) continue;
        winningScores.push_back(outcome["score"]);
        turns += outcome["turns"].get<int>();
        // A win with 2 stars counts under 0, 1 and 2, so entry 0 is the number of wins.
        for (std::size_t stars = 0; stars <= outcome["stars"].get<std::size_t>(); ++stars) ++withAtLeast[stars];
    }
    std::ranges::sort(winningScores);
    if (!winningScores.empty()) turns /= static_cast<double>(winningScores.size());
}

int Tally::getScoreAt(double share) const {
    if (winningScores.empty()) return 0;
    // Of 5 wins, a share of 0.5 gives index 2 and a share of 1 the last, index 4. A share outside
    // 0 to 1 can leave the vector.
    return winningScores[static_cast<std::size_t>(std::lround(share * static_cast<double>(winningScores.size() - 1)))];
}

}  // namespace brackmoor::arena
