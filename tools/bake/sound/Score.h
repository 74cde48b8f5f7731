#pragma once

#include <string>
#include <vector>

#include "bake/sound/Orchestra.h"
#include "bake/sound/Script.h"

namespace brackmoor::bake {

struct Score {
    std::string folder;
    double level = 0;  // of its loudest passage, in decibels
    Performance performance;
};

/// Reads a .score file (docs/sound.md).
Score readScore(const std::vector<Line>& lines);

/// A line that names an instrument and gives it a phrase, as sound effects do.
Performance readSolo(const Line& line);

}  // namespace brackmoor::bake
