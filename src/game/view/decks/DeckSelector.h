#pragma once

#include "game/view/decks/DeckSelectorMini.h"

namespace brackmoor {

/// The deck builder's column of decks. It has no title, and a tap on a row opens that deck for editing.
class DeckSelector : public DeckSelectorMini {
protected:
    void createTitle() override {}
    Ref<DeckTitleDeckSelector> createDeckTitle(int index) override;
};

}  // namespace brackmoor
