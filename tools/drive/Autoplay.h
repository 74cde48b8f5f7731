#pragma once

namespace brackmoor::drive {

class Driver;

// A decent player of the battle on screen, in the campaign or in PvP. It reads the board as a person would and acts
// only through touches. It uses no boosts. A move that the game refuses, or a turn that stalls, throws.

/// Waits for the moves of somebody at this device, closing tutorial popups, then makes them and attacks. Returns as the
/// attack begins, or as soon as the battle is over.
void autoplayTurn(Driver& driver);

/// The same without the attack.
void autoplayMoves(Driver& driver);

/// Plays turns until the battle is over, and answers whether the owner has won. The results have not opened yet.
bool autoplay(Driver& driver);

}  // namespace brackmoor::drive
