#pragma once

#include <array>
#include <span>
#include <vector>

#include "arena/Pool.h"

namespace brackmoor::arena {

/// What a number of battles came to.
struct Tally {
    /// Takes the answers of `Bout::playOut`, and prints those that are errors.
    explicit Tally(std::span<const Json> outcomes);

    /// Of all the battles, in percent. One star is any win that scores enough for it.
    double getWinRate() const { return 100.0 * static_cast<double>(winningScores.size()) / battles; }
    double getStarRate(int stars) const { return 100.0 * withAtLeast.at(static_cast<std::size_t>(stars)) / battles; }

    /// The score that this share of the wins stays under; 0 without a win.
    int getScoreAt(double share) const;

    int battles = 0;
    int errors = 0;
    double turns = 0;  ///< the mean of the wins
    std::vector<int> winningScores;
    std::array<int, 4> withAtLeast{};  ///< by stars
};

}  // namespace brackmoor::arena
