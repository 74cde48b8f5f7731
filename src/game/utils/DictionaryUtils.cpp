/*
 * Reads, writes, counts, filters and orders card catalogues. Stored entries come in through
 * addCards and go out through dictionaryToArray or catalogToString. Caps, kinds and values are
 * looked up in the card definitions on every call, and a key without a definition is treated as no
 * card. Only the adding and removing functions change the catalogue they are given; the filters
 * return a new one.
 */
#include "game/utils/DictionaryUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/model/rules/AttachmentDef.h"
#include "game/utils/NumberText.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"

namespace brackmoor::DictionaryUtils {
namespace {

/// The cap of a key that is no card, such as a category in a level's objectives.
constexpr int DEFAULT_CAP = 2;

DefRef<CardDef> cardOf(std::string_view sku) {
    return InstanceMng::getCardsDefMng()->getDefBySku(sku);
}

// The caller decides what a key that is no card may hold: addCards passes DEFAULT_CAP, while the
// count for decks passes the amount itself and so leaves it uncut.
int capOf(std::string_view sku, int whenNoCard) {
    const auto card = cardOf(sku);
    return card ? card->getMaxAmountOndeck() : whenNoCard;
}

/// Counts come from stored text, which may hold anything.
int saturatedSum(std::int64_t first, std::int64_t second) {
    using Limits = std::numeric_limits<int>;
    // The sum is made in 64 bits, where two ints cannot overflow, and then cut: 2147483647 plus 1
    // stays 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(first + second, Limits::min(), Limits::max()));
}

CardCatalog firstTiersOf(int categoryIndex) {
    CardCatalog catalog;
    for (const auto card : InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1, {}, categoryIndex)) {
        catalog[card->getSku()] = 1;
    }
    return catalog;
}

// Takes the catalogue by value, so the erasing leaves the caller's untouched. Keys that are no
// card go first, which lets `passes` use its card without a null check.
template <class Predicate>
CardCatalog cardsWhere(CardCatalog catalog, Predicate passes) {
    std::erase_if(catalog, [&](const auto& entry) {
        const auto card = cardOf(entry.first);
        return !card || !passes(card);
    });
    return catalog;
}

// An empty sku stays hidden even with `all`. With only "a" listed as false, "a" is hidden and "b"
// shown; with nothing listed, both are hidden.
bool isShown(std::string_view sku, const FilterSwitches& switches, bool all) {
    if (sku.empty()) return false;
    if (all) return true;
    const auto found = switches.find(sku);
    return found != switches.end() ? found->second : !switches.empty();
}

// Sorts ascending, so the value is negated: 30 becomes -30 and goes before -20. The card must be
// looked up before the sku is stripped to its digits, where "unit_07" leaves 7 to settle equal
// values.
auto valueOrder(std::string_view entry) {
    std::string sku = splitPair(entry).first;
    const auto card = cardOf(sku);
    std::erase_if(sku, [](char character) { return character < '0' || character > '9'; });
    return std::tuple(!card, card ? -card->getCardValue() : 0, readInteger(sku));
}

}  // namespace

void addCards(const CardList& items, CardCatalog& catalog, bool capped, int totalLimit) {
    for (const auto& item : items) {
        const auto [sku, countText] = splitPair(item);
        const int count = readInteger(countText);
        if (sku.empty() || count <= 0) continue;
        // Measured with the count before the cap: at 28 cards and a limit of 30, "x:3" is skipped
        // even if its cap is 2, while a later "y:2" still fits. Subtracting from the limit avoids
        // a sum that could overflow.
        if (totalLimit != NO_LIMIT && count > totalLimit - getCardsAmountPerCatalog(catalog)) continue;
        addCardSkuToCatalogs(sku, capped ? std::min(count, capOf(sku, DEFAULT_CAP)) : count, catalog);
    }
}

void addCardSkuToCatalogs(std::string_view sku, int count, CardCatalog& catalog) {
    // A sku not yet held is entered at 0 first.
    int& held = catalog[std::string(sku)];
    held = saturatedSum(held, count);
}

void removeCardSkuFromCatalogs(std::string_view sku, int count, CardCatalog& catalog) {
    const auto entry = catalog.find(sku);
    if (entry == catalog.end()) return;
    entry->second -= count;
    if (entry->second <= 0) catalog.erase(entry);
}

// Entries come out in sku order, so equal catalogues give equal text. An entry at 0 is written
// too, but addCards skips it when reading back.
CardList dictionaryToArray(const CardCatalog& catalog) {
    CardList items;
    for (const auto& [sku, count] : catalog) items.push_back(fmt::format("{}:{}", sku, count));
    return items;
}

std::string catalogToString(const CardCatalog& catalog) {
    return join(dictionaryToArray(catalog), ",");
}

CardCatalog getAllUnitsCatalog() {
    return firstTiersOf(CategoriesDefMng::CATEGORY_UNITS);
}

CardCatalog getAllAttachmentsCatalog() {
    return firstTiersOf(CategoriesDefMng::CATEGORY_ATTACHMENTS);
}

CardCatalog getAllActionsCatalog() {
    return firstTiersOf(CategoriesDefMng::CATEGORY_ACTIONS);
}

int getCardAmount(const CardCatalog& catalog, std::string_view sku) {
    const auto entry = catalog.find(sku);
    return entry != catalog.end() ? entry->second : 0;
}

int getCardsAmountPerCatalog(const CardCatalog& catalog) {
    int total = 0;
    for (const auto& [sku, count] : catalog) total = saturatedSum(total, count);
    return total;
}

int getCatalogCardsAmountCheckingRestrictions(const CardCatalog& catalog) {
    int total = 0;
    for (const auto& [sku, count] : catalog) total = saturatedSum(total, std::min(count, capOf(sku, count)));
    return total;
}

// With decks of 30, a collection of 45 usable copies asks for exactly 30 and one of 18 for exactly
// 18. Copies above a card's cap count on neither side.
bool checkIfDeckSizeCorrect(const CardCatalog& deck, const CardCatalog& collection) {
    const int inDeck = getCatalogCardsAmountCheckingRestrictions(deck);
    const int owned = getCatalogCardsAmountCheckingRestrictions(collection);
    const bool correct = inDeck == std::min(owned, Config::getConfig()->getDeckCardsAmount());
    KDDebug::debugTrace(fmt::format("size correct? {}", correct));
    KDDebug::debugTrace(fmt::format("deck cards amount: {}", inDeck));
    KDDebug::debugTrace(fmt::format("collection cards amount: {}", owned));
    return correct;
}

CardCatalog getCatalogFilteredByCategory(const CardCatalog& catalog, int categoryIndex) {
    const auto category = InstanceMng::getCategoriesDefMng()->getDefByIndex(categoryIndex);
    // Without this, an empty category sku would match cards that have no category.
    if (!category || category->getSku().empty()) return {};
    return cardsWhere(catalog, [&](DefRef<CardDef> card) { return card->getCategorySku() == category->getSku(); });
}

CardCatalog filterCatalogByFaction(const CardCatalog& catalog, const FilterSwitches& switches, bool all) {
    return cardsWhere(catalog, [&](DefRef<CardDef> card) { return isShown(card->getFactionSku(), switches, all); });
}

CardCatalog filterCatalogBySubcategory(const CardCatalog& catalog, const FilterSwitches& switches, bool all) {
    return cardsWhere(catalog, [&](DefRef<CardDef> card) {
        const auto attachment = card.as<AttachmentDef>();
        const auto& kinds = attachment ? attachment->getAttachedToSubcategorySku() : card->getSubCategorySku();
        // Reached even with `all` set. An attachment without kinds fits every unit and passes
        // below; any other card must have a subcategory.
        if (kinds.empty() && !attachment) fail("Unit with no subcategory found");
        return kinds.empty() ||
               std::ranges::any_of(kinds, [&](const auto& kind) { return isShown(kind, switches, all); });
    });
}

CardCatalog filterCatalogByCardsAlreadyOnDeck(const CardCatalog& collection, const CardCatalog& deck) {
    CardCatalog left = collection;
    for (auto& [sku, count] : left) count = std::max(0, count - getCardAmount(deck, sku));
    return left;
}

bool sortCardsByValue(std::string_view first, std::string_view second) {
    return valueOrder(first) < valueOrder(second);
}

std::vector<std::string> getSkusByValue(const CardCatalog& catalog) {
    std::vector<std::string> skus;
    for (const auto& [sku, count] : catalog) skus.push_back(sku);
    // Being stable, the sort leaves full ties in the sku order of the catalogue.
    std::ranges::stable_sort(skus, sortCardsByValue);
    return skus;
}

}  // namespace brackmoor::DictionaryUtils
