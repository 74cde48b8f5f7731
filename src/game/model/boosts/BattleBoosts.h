#pragma once

#include "game/model/boosts/Boost.h"

namespace brackmoor {

/// Gives the player hit points.
class BoostHP : public Boost {
public:
    using Boost::Boost;
    void execute() override;
};

/// Takes hit points from the computer: its value is negative.
class BoostDecreaseHP : public Boost {
public:
    using Boost::Boost;
    void execute() override;
};

/// Restores the player's action points.
class BoostFillAP : public Boost {
public:
    using Boost::Boost;
    void execute() override;
};

/// Exchanges the player's hand for a new one. The screen calls `onExecuted` when the last card has landed.
class BoostReshuffle : public Boost {
public:
    using Boost::Boost;
    void execute() override;
    void onExecuted() override;
};

/// Shields the player for some turns.
class BoostInvulnerable : public Boost {
public:
    using Boost::Boost;
    void execute() override;
};

/// Makes the next hand the most valuable cards of the pile.
class BoostBestHand : public Boost {
public:
    using Boost::Boost;
    void execute() override;
};

/// Promotes the first unit of the next hand, free of charge.
class BoostIncreaseRank : public Boost {
public:
    using Boost::Boost;
    void execute() override;
    double getWaitTime() const override { return 0; }
};

}  // namespace brackmoor
