#pragma once

namespace brackmoor::drive {

class Driver;

// A decent player of the battle on screen, in the campaign or in PvP. It reads the board as a person would and acts
// only through touches. It uses no boosts. A move that the game refuses, or a turn that stalls, throws.

/// Waits until somebody at this device may move and no card is under way, closing tutorial popups and making the picks
/// that are asked for. Like those below, it returns early when the battle is over.
void awaitBoardAtRest(Driver& driver);

/// Waits for the turn, makes its moves and returns as the attack begins.
void autoplayTurn(Driver& driver);

/// The same without the attack.
void autoplayMoves(Driver& driver);

/// Plays turns until the battle is over, and answers whether the owner has won. The results have not opened yet.
bool autoplay(Driver& driver);

}  // namespace brackmoor::drive
