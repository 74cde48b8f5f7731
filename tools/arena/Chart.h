#pragma once

#include <map>
#include <string>

#include "arena/Tally.h"

namespace brackmoor::arena {

/// An SVG picture of the campaign's difficulty: a bar for each level, split by stars, and the mean of each map.
std::string drawChart(const std::map<int, Tally>& talliesByLevel);

}  // namespace brackmoor::arena
