#pragma once

#include "game/model/rules/CardDef.h"

namespace brackmoor {

/// A card that stands on the battlefield and fights.
class UnitDef : public CardDef {
public:
    explicit UnitDef(const DefReader& reader)
        : CardDef(reader),
          mSummonCooldown(reader.integer("summonCooldown")),
          mBeginsOnAttackLane(reader.flag("beginsOnAttackLane")),
          mDealDamageAnimSku(reader.text("dealDamageAnimSku")),
          mMovementAnimSku(reader.text("movementAnimSku")) {}

    /// Turns that a newly played unit waits before it acts.
    int getSummonCooldown() const { return mSummonCooldown; }
    /// Whether it may be played straight into the attack lane.
    bool getBeginsOnAttackLane() const { return mBeginsOnAttackLane; }
    const std::string& getDealDamageAnimSku() const { return mDealDamageAnimSku; }
    /// Prefix of the frames shown while it waits.
    const std::string& getMovementAnimSku() const { return mMovementAnimSku; }

private:
    int mSummonCooldown;
    bool mBeginsOnAttackLane;
    std::string mDealDamageAnimSku;
    std::string mMovementAnimSku;
};

}  // namespace brackmoor
