#pragma once

#include <optional>
#include <string>

#include "game/utils/CardCatalog.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class CardDef;
class CardSlotInfo;
class CardsAmountOnDeck;
class DeckBuilderCard;
class KDButton;
class KDImage;
class ScrollContainer;

/// The deck being edited: a list with a row for each card, a counter, and a strip with Save and Back that slides out
/// from underneath. It works on a copy, and only Save touches the profile. One panel serves every deck.
class DeckCardsPanel : public Component {
public:
    static constexpr const char* DECK_PANEL_NAME = "deck_pannel";
    static constexpr const char* FOREGROUND_IMG_NAME = "edit_button_panel";

    /// Tells the player how many copies of the card a deck may hold.
    static std::string describeLimitOf(const CardDef& card);

    void dispose() override;

    /// Opens the panel, once it has slid into place.
    virtual void setup(int deckIndex);
    /// Closes an open panel without storing anything.
    void discard();
    /// From `setup` until it begins to close.
    bool isOpen() const { return mOpen; }

    // Cards

    const CardCatalog& getDeckCardsLoaded() const { return mDeckCardsLoaded; }
    int getDeckAmountByCardSku(const std::string& sku) const;

    /// Why the panel takes no further copy of the card; none if it does. Adding tests no limit: ask this first.
    virtual std::optional<std::string> getRefusalOf(const CardDef& card) const;
    void addCardSlotInfo(const std::string& sku, int copies, double fadeDelay = 0);
    void removeCardInfoFromCatalog(const std::string& sku, int copies);

    /// A dropped or swiped copy fades for a moment before it counts. Whoever judges or stores the panel's cards
    /// settles these first.
    void finishPendingMoves();
    void expectCopyFrom(const Ref<DeckBuilderCard>& tile) { mDroppingTile = tile; }

    const Ref<ScrollContainer>& getScrollableContainer() const { return mScrollableContainer; }
    Ref<CardSlotInfo> getSlotByCardSku(const std::string& sku) const;

protected:
    void init() override;
    virtual void createDeckCardsAmount();
    virtual Ref<KDButton> createSaveButton() const;
    virtual void updateDeckCardsAmount(const std::string& sku, int copies);
    virtual void onAcceptButtonTriggered();

    /// Adds the counter with its top that many of its heights above the panel's foot.
    void placeCounter(const Ref<CardsAmountOnDeck>& counter, double heightsAboveFoot);
    void open(double stripDelay);
    void close();

    Ref<KDImage> mBG;
    Ref<CardsAmountOnDeck> mDeckCardsAmount;

private:
    void createStrip();
    void createList();
    void stopOwnAnimations();
    void onSaveTriggered();
    void onCancelButtonTriggered();
    void showForegroundAnim(bool show);
    void onExitPanelCommonOps();
    void onHidden();

    int mDeckIndex = 0;
    bool mOpen = false;
    CardCatalog mDeckCardsLoaded;
    Weak<DeckBuilderCard> mDroppingTile;
    Ref<ScrollContainer> mScrollableContainer;
    Ref<Component> mForegroundContainer;
    Ref<KDImage> mForegroundBG;
};

}  // namespace brackmoor
