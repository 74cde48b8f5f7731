/*
 * Fills the inherited column with rows of DeckTitleDeckBuilder in place of the usual ones.
 */
#include "game/view/decks/DeckSelector.h"

#include "game/view/decks/DeckTitleDeckBuilder.h"

namespace brackmoor {

Ref<DeckTitleDeckSelector> DeckSelector::createDeckTitle(int index) {
    return make<DeckTitleDeckBuilder>(index, this);
}

}  // namespace brackmoor
