#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// An extra deck slot that can be granted.
class DeckSlotDef : public Def {
public:
    explicit DeckSlotDef(const DefReader& reader) : Def(reader), mIndex(reader.integer("index")) {}

    int getIndex() const { return mIndex; }

private:
    int mIndex;
};

}  // namespace brackmoor
