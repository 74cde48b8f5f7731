#pragma once

#include <array>

#include "game/utils/CardCatalog.h"

namespace brackmoor {
class UserBattleInfo;
}

namespace brackmoor::arena {

/// What must hold in any battle whenever the board is at rest in the owner's moves.
class Invariants {
public:
    /// Counts the cards of the battle on screen, which must not have begun.
    Invariants();

    /// Throws at the first that is broken.
    void check();

    /// Also what a move may upset for a moment: both commanders live, every unit is shown on its socket, and no other
    /// card is on the screen but the hand.
    void checkAtStartOfMoves();

private:
    void checkCards(const UserBattleInfo& side, CardCatalog& expected) const;

    std::array<CardCatalog, 2> mCards;  // the owner's and the computer's, by the sku of their first tier
    bool mAttachmentsMayBeLost = false;
};

}  // namespace brackmoor::arena
