#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/utils/CardCatalog.h"

namespace brackmoor {
class CardDef;
}

/// The rules of card catalogues. A card's cap is the most copies of it that a deck may hold.
namespace brackmoor::DictionaryUtils {

inline constexpr bool CAPPED = true;
inline constexpr bool UNCAPPED = false;
inline constexpr int NO_LIMIT = -1;

// Reading and writing.

/// Adds "sku:count" items, skipping those without a sku or a positive count. The cap cuts each item, not the sum of
/// repeated ones. An item that, as written, would take the catalogue past `totalLimit` is skipped whole.
void addCards(const CardList& items, CardCatalog& catalog, bool capped = CAPPED, int totalLimit = NO_LIMIT);
void addCardSkuToCatalogs(std::string_view sku, int count, CardCatalog& catalog);
/// An entry that runs out is deleted.
void removeCardSkuFromCatalogs(std::string_view sku, int count, CardCatalog& catalog);

CardList dictionaryToArray(const CardCatalog& catalog);
/// The stored form: the entries joined by commas.
std::string catalogToString(const CardCatalog& catalog);

// One copy of the first tier of every card of a kind.
CardCatalog getAllUnitsCatalog();
CardCatalog getAllAttachmentsCatalog();
CardCatalog getAllActionsCatalog();

// Counting.

/// 0 for a card that is not there.
int getCardAmount(const CardCatalog& catalog, std::string_view sku);
int getCardsAmountPerCatalog(const CardCatalog& catalog);
/// The copies that could go into a deck: each card counts up to its cap.
int getCatalogCardsAmountCheckingRestrictions(const CardCatalog& catalog);
/// A deck must be full, or hold all that a collection too small to fill one can give it.
bool checkIfDeckSizeCorrect(const CardCatalog& deck, const CardCatalog& collection);

// Filtering. Keys that are no cards are dropped, except by the last filter.

/// Faction or subcategory sku to whether it is shown. One that is not listed is shown; with none listed, nothing is.
using FilterSwitches = std::map<std::string, bool, std::less<>>;

CardCatalog getCatalogFilteredByCategory(const CardCatalog& catalog, int categoryIndex);
CardCatalog filterCatalogByFaction(const CardCatalog& catalog, const FilterSwitches& switches, bool all = false);
/// For units and attachments. An attachment that fits every unit always passes.
CardCatalog filterCatalogBySubcategory(const CardCatalog& catalog, const FilterSwitches& switches, bool all = false);
/// What is left of each card once the deck has taken its copies; entries with none left stay, at 0.
CardCatalog filterCatalogByCardsAlreadyOnDeck(const CardCatalog& collection, const CardCatalog& deck);

// Ordering.

/// Whether the first sku or "sku:count" entry goes before the second: the more valuable first, then by the number
/// in the sku. What is no card goes last.
bool sortCardsByValue(std::string_view first, std::string_view second);
/// The cards in that order.
std::vector<std::string> getSkusByValue(const CardCatalog& catalog);

/// A key that is not in use: the *largest* such from 0 to the size of the table.
template <class Table>
int getLowestAvailableKeyOnDictionary(const Table& table) {
    int key = static_cast<int>(table.size());
    while (table.contains(key)) --key;
    return key;
}

// Freeing the textures of cards. Those that are regions of an atlas stay with their atlas.

/// All that a card on the board, zoomed or in an opened pack may have loaded.
void removeCardTextures(const CardDef& card);
/// What only the zoomed view of a card loads.
void removeCardXLTextures(const CardDef& card);
/// The pictures and frames of every card in the catalogue, small and large.
void disposeCatalogCards(const CardCatalog& catalog);
/// Only the small pictures: the frames are shared with the cards that come next.
void disposeCardsImagesFromSkusCatalog(const CardCatalog& catalog);

}  // namespace brackmoor::DictionaryUtils
