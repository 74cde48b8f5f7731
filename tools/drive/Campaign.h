#pragma once

#include <string>

#include "drive/Json.h"

namespace brackmoor::drive {

class Driver;

/// Plays the campaign from wherever the game stands until that level is won (the last one when it is empty), as a
/// player would and only by touches: level after level from the map, again after a loss, waiting on the clock for lives
/// and for maps that open on a timer, and between levels buying packs with the gold won and rebuilding the deck when
/// the collection has better cards. After two defeats on a level it takes the boosts on offer. Answers, per level, the
/// battles fought, the stars of the win and the boosts taken, and the totals. Throws when it gets stuck.
Json playCampaign(Driver& driver, const std::string& lastLevelSku);

}  // namespace brackmoor::drive
