#pragma once

#include <string_view>

#include "game/model/rules/CardDef.h"
#include "platform/core/Object.h"

namespace brackmoor {

/// The one place to look a card up, whatever its kind. It has no file of its own: it answers from the registered
/// catalogues of units, attachments and orders.
class CardDefMng : public Object {
public:
    static constexpr int ANY = -1;

    DefRef<CardDef> getDefBySku(std::string_view sku) const;

    /// Units, then attachments, then orders, each by sku. An empty sku or ANY lets every card pass that filter,
    /// and a card of tier 0 passes for any tier.
    DefList<CardDef> getAllCardsDefs(std::string_view raritySku = {}, int tier = ANY, std::string_view factionSku = {},
                                     int categoryIndex = ANY) const;
};

}  // namespace brackmoor
