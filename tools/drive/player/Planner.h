#pragma once

#include <map>

#include "drive/player/Sketch.h"

namespace brackmoor::drive {

struct Move {
    enum class Kind { Place, Equip, Promote, Order };

    Kind kind = Kind::Place;
    Spot spot;
    int handSlot = 0;    ///< not for a promotion
    int orderLevel = 0;  ///< from 0
};

/// The cards of a hand, by slot.
using HandDefs = std::map<int, DefRef<CardDef>>;

/// The move that gains most for each action point, judged by how the next few attacks would go if neither side played
/// another card. None when nothing is worth playing.
std::optional<Move> chooseMove(const Sketch& sketch, const HandDefs& hand);

/// The best of the candidates, of which there must be one.
Spot chooseTarget(const Sketch& sketch, const AbilityDef& ability, const std::vector<Spot>& candidates);

}  // namespace brackmoor::drive
