#pragma once

#include "game/model/boosts/Boost.h"

namespace brackmoor {

/// Fills the lives to the new maximum: owning this boost is what raises it.
class BoostExtraLifes : public Boost {
public:
    using Boost::Boost;
    void execute() override;
};

/// Fills the lives.
class BoostFillLives : public Boost {
public:
    using Boost::Boost;
    void execute() override;
};

/// Ends the wait for the next map.
class BoostUnlockMap : public Boost {
public:
    using Boost::Boost;
    void execute() override;
};

}  // namespace brackmoor
