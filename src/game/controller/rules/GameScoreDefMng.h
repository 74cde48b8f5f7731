#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/GameScoreDef.h"

namespace brackmoor {

/// The points of every scored deed.
class GameScoreDefMng : public DefMng<GameScoreDef> {
public:
    using DefMng::DefMng;

    DefRef<GameScoreDef> getDefByIndex(int index) const { return findBy(&GameScoreDef::getIndex, index); }
};

}  // namespace brackmoor
