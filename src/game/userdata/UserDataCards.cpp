// The collection, the new cards and the decks of UserData.

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/NumberText.h"
#include "platform/core/Strings.h"

namespace brackmoor {

using namespace DictionaryUtils;

namespace {

// Compares the count taken under the card restrictions, not the plain number of cards, with the
// configured deck size. Reaching that size exactly is enough.
bool canFillDeck(const CardCatalog& collection) {
    return getCatalogCardsAmountCheckingRestrictions(collection) >= Config::getConfig()->getDeckCardsAmount();
}

// Counts catalog entries, not copies: three copies of one card add 1 to the result.
int countDifferentCards(const CardCatalog& collection, int categoryIndex) {
    return static_cast<int>(getCatalogFilteredByCategory(collection, categoryIndex).size());
}

}  // namespace

CardList UserData::getCardCollectionArr() const {
    return dictionaryToArray(mCardCollection);
}

std::string UserData::getOwnerCollectionToString() const {
    return catalogToString(mCardCollection);
}

// Adds to what the collection already holds, because nothing is cleared first as it is in setDeck.
void UserData::setCardCollection(const CardList& cards) {
    addCards(cards, mCardCollection, UNCAPPED);
}

// Selects and persists deck 0 only at the addition that makes a full deck possible. With a deck
// size of 30, going from 29 usable cards to 30 does it, while going from 30 to 31 leaves the
// current selection alone.
void UserData::addCardToCollection(std::string_view entry) {
    const bool couldFillDeck = canFillDeck(mCardCollection);
    addCards({std::string(entry)}, mCardCollection, UNCAPPED);
    if (!couldFillDeck && canFillDeck(mCardCollection)) setSelectedDeckIndex(0, true);
}

// Also trims the decks, so that none holds more copies of the card than are still owned. Removing
// 2 of 3 leaves 1, so a deck with 3 copies loses 2 and a deck with 1 keeps it.
void UserData::removeCardFromCollection(std::string_view entry) {
    const auto [sku, count] = splitPair(entry);
    removeCardSkuFromCatalogs(sku, readInteger(count), mCardCollection);

    // Must be read after the removal above, to be the amount left. Each deck is measured against
    // this whole amount, because decks may share the same copies.
    const int owned = getCardAmount(mCardCollection, sku);
    for (auto& [index, deck] : mDecks) {
        const int surplus = getCardAmount(deck, sku) - owned;
        if (surplus > 0) removeCardSkuFromCatalogs(sku, surplus, deck);
    }
}

CardCatalog UserData::getCollectionFilteredByCategory(int categoryIndex) const {
    return getCatalogFilteredByCategory(mCardCollection, categoryIndex);
}

int UserData::getUnitsAmount() const {
    return countDifferentCards(mCardCollection, CategoriesDefMng::CATEGORY_UNITS);
}

int UserData::getAttachmentsAmount() const {
    return countDifferentCards(mCardCollection, CategoriesDefMng::CATEGORY_ATTACHMENTS);
}

int UserData::getActionsAmount() const {
    return countDifferentCards(mCardCollection, CategoriesDefMng::CATEGORY_ACTIONS);
}

std::string UserData::getOwnerNewCardsCollectionToString() const {
    return catalogToString(mNewCardsCollection);
}

void UserData::setNewCardsCollection(const CardList& cards) {
    addCards(cards, mNewCardsCollection, UNCAPPED);
}

// Only the sku of the entry is used: one copy is added whatever count it carries.
void UserData::addCardToNewCardsCollection(std::string_view entry) {
    addCardSkuToCatalogs(splitPair(entry).first, 1, mNewCardsCollection);
}

void UserData::removeCardFromNewCardsCollection(std::string_view entry) {
    const auto [sku, count] = splitPair(entry);
    removeCardSkuFromCatalogs(sku, readInteger(count), mNewCardsCollection);
}

std::string UserData::getDeckKey(int index) {
    return numberedSku("deck_", index);
}

// Looks up with find, so that reading a deck that was never set does not create it. Such an index
// yields one shared empty catalog, which outlives the call and makes the returned reference valid
// in both cases.
const CardCatalog& UserData::getDeck(int index) const {
    static const CardCatalog EMPTY;
    const auto deck = mDecks.find(index);
    return deck != mDecks.end() ? deck->second : EMPTY;
}

CardList UserData::getDeckArr(int index) const {
    return dictionaryToArray(getDeck(index));
}

std::string UserData::getOwnerDeckToString(int index) const {
    return catalogToString(getDeck(index));
}

CardCatalog UserData::getDeckFilteredByCategory(int index, int categoryIndex) const {
    return getCatalogFilteredByCategory(getDeck(index), categoryIndex);
}

// Replaces the whole deck, creating it if the index is new. Without the clear, the old cards would
// use up the cap of one deck size.
void UserData::setDeck(const CardList& cards, int index) {
    CardCatalog& deck = mDecks[index];
    deck.clear();
    addCards(cards, deck, CAPPED, Config::getConfig()->getDeckCardsAmount());
}

void UserData::setSelectedDeckIndex(int index, bool persist) {
    mSelectedDeckIndex = index;
    const auto manager = InstanceMng::getUserDataMng();
    // The manager saves the owner's record, so a change to another player's data must not reach
    // it. The field is set before this because the saver reads it back from the profile.
    if (persist && mIsOwner && manager) manager->updateSelectedDeckIndex();
}

bool UserData::isSelectedDeckSizeCorrect(DefRef<LevelDef> level, bool pvp) const {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    const int index = pvp ? owner->getSelectedDeckIndexPvP() : owner->getSelectedDeckIndex();
    // The tutorial deck is exempt from the size check only in a tutorial level. With no level
    // given, it is checked like the others.
    if (index == TUTORIAL_DECK_INDEX && level && level->isTutorialLevel()) return true;
    return checkIfDeckSizeCorrect(getDeck(index), owner->getCardCollection());
}

std::string UserData::getDeckName(int index) const {
    const auto name = mDeckNames.find(getDeckKey(index));
    return name != mDeckNames.end() ? name->second : std::string();
}

std::string UserData::getDeckNamesToString() const {
    std::vector<std::string> items;
    for (const auto& [key, name] : mDeckNames) items.push_back(fmt::format("{}:{}", key, name));
    return join(items, ",");
}

// Names whose keys are not among the items stay as they are. An item without a key is skipped.
void UserData::setDeckNames(std::span<const std::string> items) {
    for (const auto& item : items) {
        const auto [key, name] = splitPair(item);
        if (!key.empty()) setDeckNameToCatalog(key, name);
    }
}

// Names every slot up to the maximum, bought or not. Indices start at 0 and the shown numbers at
// 1, so index 2 gets the number 3.
void UserData::setDefaultDeckNames() {
    const std::string word = TextManager::getText("TID_DECKBUILDER_DECK");
    for (int index = 0; index < Config::getConfig()->getMaxDecksAmount(); ++index) {
        setDeckNameToCatalog(getDeckKey(index), fmt::format("{} {}", word, index + 1));
    }
}

}  // namespace brackmoor
