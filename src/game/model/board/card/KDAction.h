#pragma once

#include "game/model/board/card/KDCard.h"

namespace brackmoor {

/// An order. Dropped on a unit or a portrait, it opens the chooser of its levels, one ability each, and stays in the
/// hand until one of them has been performed. Then it is paid for and goes back into the deck.
class KDAction : public KDCard {
public:
    using KDCard::KDCard;

    /// Whether any level has a target. Gathers the playable sockets and portraits to find out.
    bool hasPlayableItems();

    bool isCardAttachableToSocket(const Ref<KDCardSocket>& socket, bool showMessages = false) override;
    void highlightPlayableSocketsVector() override;
    void checkIntersection(const Ref<KDCardSocket>& socket) override;
    /// Reseated, it goes into a hand socket; automated, it only leaves the computer's hand; else its use is complete.
    void setAttachedToSocket(const Ref<KDCardSocket>& socket, Placement how = {}) override;
    void detachCard(bool keepOutOfDeck = false) override;
    void setZoomedIn(bool zoomed) override;
    void onCardDefeated() override {}

protected:
    void showUpgradeCost() override {}
    void performIntersectionTest() override;
    void showNotAbleToPlaceCardMessage() override;

private:
    bool dropOnOpposingUnit();
    bool dropOnPortrait();
    void completeUse();
    void fadeAway();
};

}  // namespace brackmoor
