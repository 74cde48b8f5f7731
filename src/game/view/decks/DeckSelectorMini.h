#pragma once

#include <vector>

#include "game/view/components/Component.h"

namespace brackmoor {

class DeckTitleDeckSelector;
class KDImage;
class KDTextfield;

/// The player's decks as a column of rows, from which the deck for the campaign is chosen. Whoever shows one has its
/// background loaded first, and calls `refresh` once it is made.
class DeckSelectorMini : public Component {
public:
    static constexpr const char* BG_DECK_SELECTOR_NAME = "choose_deck";

    void dispose() override;

    /// Works out anew which decks may be played.
    void refresh();

    /// None for a deck that has no row, such as the tutorial's.
    Ref<DeckTitleDeckSelector> getDeckTitleByIndex(int index) const;

    /// Moves the mark of the active deck to this row.
    void markSelectedDeck(int index);

protected:
    void init() override;
    virtual void createBG();
    virtual void createTitle();
    virtual Ref<DeckTitleDeckSelector> createDeckTitle(int index);
    virtual int getSelectedDeckIndex() const;

    Ref<KDImage> mBG;
    Ref<KDTextfield> mTitleTextfield;

private:
    void showUserDecks();

    std::vector<Ref<DeckTitleDeckSelector>> mDeckTitles;
};

}  // namespace brackmoor
