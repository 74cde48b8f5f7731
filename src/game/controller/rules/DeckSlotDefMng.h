#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/DeckSlotDef.h"

namespace brackmoor {

/// The deck slots beyond those that a player starts with.
class DeckSlotDefMng : public DefMng<DeckSlotDef> {
public:
    using DefMng::DefMng;

    DefRef<DeckSlotDef> getDeckSlotDefByIndex(int index) const { return findBy(&DeckSlotDef::getIndex, index); }
};

}  // namespace brackmoor
