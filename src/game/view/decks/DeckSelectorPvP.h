#pragma once

#include "game/view/decks/DeckSelectorMini.h"

namespace brackmoor {

/// The list from which one player of a PvP match chooses a deck. Both players choose among the owner's decks. The
/// choice is neither saved nor the campaign's. Whoever shows a list has `TEXTURES` loaded first.
class DeckSelectorPvP : public DeckSelectorMini {
public:
    static constexpr const char* BG_NAME_OWNER = "deck_title_blue";
    static constexpr const char* BG_NAME_OPPONENT = "deck_title_red";
    static constexpr const char* TEXTURES[] = {BG_DECK_SELECTOR_NAME, BG_NAME_OWNER, BG_NAME_OPPONENT};

    /// The opponent is the second player on this device.
    explicit DeckSelectorPvP(bool isOpponent) : mIsOpponent(isOpponent) {}

protected:
    void createBG() override;
    void createTitle() override;
    Ref<DeckTitleDeckSelector> createDeckTitle(int index) override;
    int getSelectedDeckIndex() const override;

private:
    bool mIsOpponent;
};

}  // namespace brackmoor
