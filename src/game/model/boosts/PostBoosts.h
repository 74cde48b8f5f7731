#pragma once

#include "game/model/boosts/BattleBoosts.h"

namespace brackmoor {

/// Takes up a battle that was lost for want of hit points. Used during a battle, it ends the player's moves.
class PostBoostHP : public BoostHP {
public:
    using BoostHP::BoostHP;
    void execute() override;
    void onExecuted() override;

private:
    void endMovesOfTurn(int turnId);
};

/// Takes up a battle that was lost for want of turns.
class PostBoostExtraTurns : public Boost {
public:
    using Boost::Boost;
    void execute() override;
    void onExecuted() override;
};

/// Takes up a battle that was lost for want of both. Its value is the hit points.
class PostBoostExtraHPAndTurns : public Boost {
public:
    using Boost::Boost;
    void execute() override;
    void onExecuted() override;
};

}  // namespace brackmoor
