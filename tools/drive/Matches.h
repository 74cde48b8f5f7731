#pragma once

namespace brackmoor::drive {

class Driver;

// For stepping the two games of an online match in turn.

/// Gives the owner a PvP deck drawn from all the cards that packs hold.
void giveRandomDeck();

/// Makes the game deaf to push notices, so that it has to get by with its polls.
void ignorePushNotices();

/// Runs until one side is dealt its hand, or waits for it, or until the battle is over. Both games of a match pass this
/// point with the same board.
void awaitDeal(Driver& driver, bool ofOwner);

}  // namespace brackmoor::drive
