#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A military rank. Its two common pictures are its insignia.
class RankDef : public Def {
public:
    explicit RankDef(const DefReader& reader)
        : Def(reader), mIndex(reader.integer("index")), mGainedOnLevel(reader.integer("gainedOnLevel")) {}

    int getIndex() const { return mIndex; }
    /// The rank is held once this level is the next to be played.
    int getGainedOnLevel() const { return mGainedOnLevel; }

private:
    int mIndex;
    int mGainedOnLevel;
};

}  // namespace brackmoor
