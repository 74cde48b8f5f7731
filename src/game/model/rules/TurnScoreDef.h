#pragma once

#include <array>

#include "game/model/rules/Def.h"

namespace brackmoor {

/// The bonus for winning with a number of turns to spare, in each game mode.
class TurnScoreDef : public Def {
public:
    explicit TurnScoreDef(const DefReader& reader)
        : Def(reader),
          mTurnsLeft(reader.integer("turnsLeft")),
          mPointsAmountByGameMode{reader.integer("pointsAmountGameMode0"), reader.integer("pointsAmountGameMode1"),
                                  reader.integer("pointsAmountGameMode2"), reader.integer("pointsAmountGameMode3")} {}

    int getTurnsLeft() const { return mTurnsLeft; }

    /// Supremacy has no column and earns nothing.
    int getPointsAmountByGameModeIndex(int modeIndex) const {
        const auto column = static_cast<std::size_t>(modeIndex);
        return column < mPointsAmountByGameMode.size() ? mPointsAmountByGameMode[column] : 0;
    }

private:
    int mTurnsLeft;
    std::array<int, 4> mPointsAmountByGameMode;
};

}  // namespace brackmoor
