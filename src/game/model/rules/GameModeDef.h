#pragma once

#include <cstdint>

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A kind of mission.
class GameModeDef : public Def {
public:
    explicit GameModeDef(const DefReader& reader)
        : Def(reader),
          mColor(static_cast<std::uint32_t>(reader.integer("color"))),
          mIndex(reader.integer("index")),
          mBgLevel(reader.text("bgLevel")) {}

    std::uint32_t getColor() const { return mColor; }
    /// Its column in the table of turn bonuses.
    int getIndex() const { return mIndex; }
    /// Names its marker on the map and its objective icon: one of the constants of GameModesDefMng.
    const std::string& getBgLevelName() const { return mBgLevel; }

private:
    std::uint32_t mColor;
    int mIndex;
    std::string mBgLevel;
};

}  // namespace brackmoor
