#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// The points that one kind of deed earns in battle.
class GameScoreDef : public Def {
public:
    explicit GameScoreDef(const DefReader& reader)
        : Def(reader), mIndex(reader.integer("index")), mPointsAmount(reader.integer("pointsAmount")) {}

    /// The code by which ScoreMng knows the deed.
    int getIndex() const { return mIndex; }
    int getPointsAmount() const { return mPointsAmount; }

private:
    int mIndex;
    int mPointsAmount;
};

}  // namespace brackmoor
