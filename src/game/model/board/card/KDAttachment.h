#pragma once

#include "game/model/board/card/KDCard.h"

namespace brackmoor {

class KDUnit;

/// Equipment, played onto one of its side's units. It takes the unit's tier, fades into it, and from then on lives in
/// the unit's list, off the screen. It shares the unit's socket, but the socket's card is always the unit.
class KDAttachment : public KDCard {
public:
    static constexpr int MAX_ATTACHMENTS_AMOUNT = 2;

    using KDCard::KDCard;

    /// The action points that equipping the unit takes now.
    static int getCostOn(const KDUnit& unit);
    /// What the card would be on a unit of that tier.
    DefRef<CardDef> getDefOfTier(int tier) const;
    void changeCardDefTemporarily(int tier);

    bool isCardAttachableToSocket(const Ref<KDCardSocket>& socket, bool showMessages = false) override;
    void highlightPlayableSocketsVector() override;
    void checkIntersection(const Ref<KDCardSocket>& socket) override;
    void setAttachedToSocket(const Ref<KDCardSocket>& socket, Placement how = {}) override;
    void triggerOnAttachedAbilities() override;
    /// Follows its unit up one tier, free of charge.
    void promoteCard() override;
    void detachCard(bool keepOutOfDeck = false) override;
    void revertCardToActionDeck() override;

protected:
    void init() override;
    void showUpgradeCost() override {}
    void onTouch(TouchEvent& event) override;
    void onNoIntersectionFound() override;
    void showNotAbleToPlaceCardMessage() override {}

private:
    /// Why the unit will not take the card, in the player's words.
    std::optional<std::string> findRefusal(const KDUnit& unit) const;
    void previewTierOfHoveredUnit();
    void zoomInFromUnitView();
    /// `recordedFrom` is the socket code for the online turn record, if the move goes into it.
    void fadeIntoUnit(const Ref<KDUnit>& unit, const std::optional<std::string>& recordedFrom);
    void onAttachmentActivate(const Ref<KDUnit>& unit, const std::optional<std::string>& recordedFrom);

    DefList<CardDef> mTiers;  // from the record that it was dealt as, upwards
};

}  // namespace brackmoor
