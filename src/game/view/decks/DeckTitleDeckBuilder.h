#pragma once

#include "game/view/decks/DeckTitleDeckSelector.h"

namespace brackmoor {

/// A deck in the deck builder's list. Its light says whether it may be played, and a tap opens it for editing.
class DeckTitleDeckBuilder : public DeckTitleDeckSelector {
public:
    using DeckTitleDeckSelector::DeckTitleDeckSelector;

protected:
    void performOnTouchOps() override;
    bool isLightGreen() const override { return isAvailable(); }
    bool dimsUnderPointer() const override { return true; }
};

}  // namespace brackmoor
