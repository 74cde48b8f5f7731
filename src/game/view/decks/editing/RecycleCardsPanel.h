#pragma once

#include "game/view/decks/editing/DeckCardsPanel.h"

namespace brackmoor {

/// The panel on which surplus copies are gathered to be sold. It takes any card, and its counter is their worth.
class RecycleCardsPanel : public DeckCardsPanel {
public:
    static constexpr const char* WATERMARK_BG_IMAGE_NAME = "trash_icon";

    /// Recycling is recorded on the backend and must not run into a match. Tells the player if it cannot be done now.
    static bool checkRecyclingIsAvailable();

    void setup(int deckIndex) override;
    std::optional<std::string> getRefusalOf(const CardDef& /*card*/) const override { return std::nullopt; }

    /// Exchanges the cards for their gold, once the player has confirmed.
    void onAcceptPerformOps();

protected:
    void init() override;
    void createDeckCardsAmount() override;
    Ref<KDButton> createSaveButton() const override;
    void updateDeckCardsAmount(const std::string& sku, int copies) override;
    void onAcceptButtonTriggered() override;

private:
    bool checkCardsMayGo() const;
};

}  // namespace brackmoor
