#pragma once

#include <string>

namespace brackmoor::drive {

class Driver;

/// Goes from the title screen or the map straight into a level's battle, and returns once that has loaded. A profile
/// that is not so far yet first gets the cards of every level before it, and a deck of the best of them.
void enterBattle(Driver& driver, const std::string& levelSku);

/// Goes from any screen to the PvP hub, as a player who is far enough in the campaign to have a full deck.
void enterPvPHub(Driver& driver);

/// Waits until the owner may move or the battle is over, closing the tutorial popups that come up.
void awaitOwnerMoves(Driver& driver);

}  // namespace brackmoor::drive
