/*
 * Builds a deck greedily. The copies that may be used are listed by falling card value, and then
 * three passes draw from that one list: first for the level's objectives, then for the share of
 * each category, and last for whatever room is left.
 */
#include "drive/player/DeckChoice.h"

#include <algorithm>
#include <array>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"

namespace brackmoor::drive {
namespace {

/// Units, attachments and orders, by category index.
constexpr std::array SHARES_OF_A_DECK = {18, 6, 6};

/// One entry for each copy that a deck may hold, the best first.
DefList<CardDef> listCopies(const CardCatalog& collection) {
    DefList<CardDef> copies;
    for (const auto& [sku, owned] : collection) {
        const auto card = InstanceMng::getCardsDefMng()->getDefBySku(sku);
        copies.insert(copies.end(), static_cast<std::size_t>(std::min(owned, card->getMaxAmountOndeck())), card);
    }
    std::ranges::stable_sort(copies, std::greater<>(), [](const auto& card) { return card->getCardValue(); });
    return copies;
}

}  // namespace

CardCatalog chooseDeck(const CardCatalog& collection, const LevelDef& level) {
    auto spare = listCopies(collection);
    auto wanted = SHARES_OF_A_DECK;
    int room = Config::getConfig()->getDeckCardsAmount();
    CardCatalog deck;
    const auto take = [&](int amount, const std::function<bool(const CardDef&)>& suits) {
        // The list is visited best first, and a copy that is taken leaves it, so no later pass can
        // use it twice.
        std::erase_if(spare, [&](const auto& card) {
            if (amount <= 0 || room == 0 || !suits(*card)) return false;
            --amount;
            --room;
            --wanted.at(static_cast<std::size_t>(card->getCategoryIndex()));
            ++deck[card->getSku()];
            return true;
        });
    };

    for (const auto& objective : level.getPlaySubcategoryCatalog()) {
        // One more than the objective's number: for 3, up to 4 copies.
        take(objective.second + 1,
             [&](const CardDef& card) { return std::ranges::count(card.getSubCategorySku(), objective.first) > 0; });
    }
    // What the objectives took is already off the shares: 4 units leave 14 to find, and a share at
    // or below zero takes nothing.
    for (int category = 0; const int amount : std::array(wanted)) {
        take(amount, [category](const CardDef& card) { return card.getCategoryIndex() == category; });
        ++category;
    }
    take(room, [](const CardDef&) { return true; });
    return deck;
}

}  // namespace brackmoor::drive
