#pragma once

#include <filesystem>

#include "arena/Bout.h"

/// What the arena can put the game through. Each prints a report and answers whether all went well.
namespace brackmoor::arena {

struct Effort {
    int battles = 20;  ///< in all for the soak; otherwise for each level, or each pairing of factions
    int firstSeed = 1;
    int jobs = 2;
};

/// Random decks in random levels, with the invariants checked in every turn. Some are fought twice, and must go alike.
bool soak(const Effort& effort);

struct Survey {
    std::vector<int> levels;  ///< empty: all
    LevelChanges changes;
    std::filesystem::path chart;  ///< empty: none
};

/// Wins, turns, scores and stars in each level, for a player who has what the campaign has given them by then.
bool surveyLevels(const Effort& effort, const Survey& survey);

/// Every faction's best deck against each of the others', from both seats.
bool compareFactions(const Effort& effort, const LevelChanges& changes);

}  // namespace brackmoor::arena
