#pragma once

#include <string>

#include "drive/Json.h"

namespace brackmoor::drive {

class Driver;

/// Goes from the title screen or the map straight into a level's battle, and returns once that has loaded. A profile
/// that is not so far yet first gets the cards of every level before it, and a deck of the best of them.
void enterBattle(Driver& driver, const std::string& levelSku);

/// Waits until the owner may move or the battle is over, closing the tutorial popups that come up.
void awaitOwnerMoves(Driver& driver);

/// The turn, both sides and their cards; null outside a battle.
Json describeBattle();

}  // namespace brackmoor::drive
