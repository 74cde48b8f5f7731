#pragma once

#include "drive/player/Sketch.h"

/// What a player expects the rules to do, worked out on a sketch. It is a player's rule of thumb, not a second engine:
/// it leaves out chance and the finer points, and the game never depends on it.
namespace brackmoor::drive::Forecast {

/// What the ability of a card at `source` can reach. A picked ability hits one of them.
std::vector<Spot> findTargets(const Sketch& sketch, const AbilityDef& ability, Spot source);
bool isPicked(const AbilityDef& ability);

void useAbility(Sketch& sketch, const AbilityDef& ability, Spot source, std::optional<Spot> picked = {});

void place(Sketch& sketch, DefRef<CardDef> unit, Spot spot);
/// `attachment` is the record of the unit's tier.
void equip(Sketch& sketch, DefRef<CardDef> attachment, Spot spot);
void promote(Piece& piece);
void countAsPlayed(Sketch& sketch, const CardDef& card);

/// The countdowns, the move up and the abilities that open a side's turn.
void beginTurn(Sketch& sketch, bool mine);
/// The attack, and the abilities that close the turn.
void endTurn(Sketch& sketch, bool mine);

}  // namespace brackmoor::drive::Forecast
