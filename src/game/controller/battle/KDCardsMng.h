#pragma once

#include <map>
#include <string_view>

#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class Ability;
class CardDef;
class KDCard;
class KDCardXL;

/// The one factory of cards and of their zoomed views.
class KDCardsMng : public Object {
public:
    /// A unit, an attachment or an order; none for a card of any other category.
    Ref<KDCard> createCard(std::string_view sku) const;
    /// The view loads its pictures and then shows itself through the card's `onXLCardImageLoaded`.
    Ref<KDCardXL> createZoomedCard(const Ref<KDCard>& card) const;

    /// Slot 1 is just above the damage figure, and higher slots stack upwards.
    void createAbilityIcon(const Ref<KDCard>& card, const Ref<Ability>& ability, int slot,
                           bool fromAttachment = false) const;

    /// Whether none of the cards, and none of their attachments, shows the record's picture.
    bool checkIfBGImageUnloadableByCardDef(DefRef<CardDef> def, const std::map<int, Ref<KDCard>>& cards) const;
};

}  // namespace brackmoor
