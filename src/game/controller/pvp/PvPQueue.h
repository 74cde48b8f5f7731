#pragma once

/// The wait for a ranked match. A player joins a waiting match whose rating window holds their rating, or else opens
/// one and widens its window step by step. The wait belongs to no screen: its state is in `PvPConnectionMng`, and
/// whichever screen is current drives it.
namespace brackmoor::PvPQueue {

/// Looks for a match to join. For a player who is waiting already, it sees what has become of their own.
void enqueue();

/// The step of every frame: widens the window when that is due, and gives up at its limit.
void tick();

/// Ends the wait and whatever handshake followed from it.
void leave(bool markMatchDead = false);

}  // namespace brackmoor::PvPQueue
