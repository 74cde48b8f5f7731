/*
 * Answers for cards of every kind by asking the unit, action and attachment catalogues, and keeps
 * no records itself. A lookup by sku stops at the first catalogue that knows the card, while a
 * listing walks each wanted catalogue and filters its cards. The catalogues are fetched from
 * `InstanceMng` on each call, so they must be registered by then.
 */
#include "game/controller/rules/CardDefMng.h"

#include "game/InstanceMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"

namespace brackmoor {

DefRef<CardDef> CardDefMng::getDefBySku(std::string_view sku) const {
    if (const auto unit = InstanceMng::getUnitsDefMng()->getDefBySku(sku)) return unit;
    if (const auto action = InstanceMng::getActionsDefMng()->getDefBySku(sku)) return action;
    // The last answer stands as it is, so a sku unknown to all three gives an empty reference.
    return InstanceMng::getAttachmentsDefMng()->getDefBySku(sku);
}

DefList<CardDef> CardDefMng::getAllCardsDefs(std::string_view raritySku, int tier, std::string_view factionSku,
                                             int categoryIndex) const {
    const auto passes = [&](const CardDef& card) {
        return (raritySku.empty() || card.getCardRarity() == raritySku) &&
               (factionSku.empty() || card.getFactionSku() == factionSku) &&
               (tier == ANY || card.getTier() == tier || card.getTier() == 0);
    };
    DefList<CardDef> cards;
    const auto collect = [&](int category, const auto& catalogue) {
        if (categoryIndex != ANY && categoryIndex != category) return;
        for (const CardDef& card : catalogue->getAllDefs()) {
            if (passes(card)) cards.emplace_back(card);
        }
    };
    collect(CategoriesDefMng::CATEGORY_UNITS, InstanceMng::getUnitsDefMng());
    collect(CategoriesDefMng::CATEGORY_ATTACHMENTS, InstanceMng::getAttachmentsDefMng());
    collect(CategoriesDefMng::CATEGORY_ACTIONS, InstanceMng::getActionsDefMng());
    return cards;
}

}  // namespace brackmoor
