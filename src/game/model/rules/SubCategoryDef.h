#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A kind of unit: infantry, armoured or aircraft.
class SubCategoryDef : public Def {
public:
    explicit SubCategoryDef(const DefReader& reader)
        : Def(reader), mIndex(reader.integer("index")), mGameModeName(reader.text("gameModeName")) {}

    int getIndex() const { return mIndex; }
    /// Text id of the name that objectives use.
    const std::string& getGameModeName() const { return mGameModeName; }

private:
    int mIndex;
    std::string mGameModeName;
};

}  // namespace brackmoor
