/*
 * Sifts one category of cards and cuts the result into pages. Both fill methods load all three
 * categories; they and each change of category or filter end in applyFilters, which rebuilds the
 * cached list that the page methods read. Until a fill has run, that list is empty.
 */
#include "game/model/collection/CollectionPages.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/controller/rules/FactionsDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/userdata/UserData.h"

namespace brackmoor {

CollectionPages::CollectionPages(int cardsPerPage)
    : mCardsPerPage(cardsPerPage), mCategorySelected(CategoriesDefMng::CATEGORY_UNITS) {
    for (const auto& faction : InstanceMng::getFactionsDefMng()->getAllDefs()) {
        mFactionsToShowCatalog[faction.getSku()] = true;
    }
    for (const auto& subcategory : InstanceMng::getSubCategoriesDefMng()->getAllDefs()) {
        mSubcategoriesToShowCatalog[subcategory.getSku()] = true;
    }
}

void CollectionPages::fillWithOwnedCards(const UserData& owner) {
    for (const int category : CategoriesDefMng::smCategoriesVec) {
        // The category number is the array index, so it has to be 0 to 2; at() throws on others.
        mCategories.at(static_cast<std::size_t>(category)) = owner.getCollectionFilteredByCategory(category);
    }
    // The current page is kept, unlike after a change of filter. If the list has shrunk, that page
    // may lie past the end.
    applyFilters();
}

void CollectionPages::fillWithAllCards() {
    // The order must follow the category numbers, because getCategory uses them as indexes.
    mCategories = {DictionaryUtils::getAllUnitsCatalog(), DictionaryUtils::getAllAttachmentsCatalog(),
                   DictionaryUtils::getAllActionsCatalog()};
    applyFilters();
}

void CollectionPages::selectCategory(int category) {
    mCategorySelected = category;
    mCurrentPage = 0;
    applyFilters();
}

void CollectionPages::showFaction(const std::string& sku, bool shown) {
    mFactionsToShowCatalog[sku] = shown;
    mCurrentPage = 0;
    applyFilters();
}

void CollectionPages::showSubcategory(const std::string& sku, bool shown) {
    mSubcategoriesToShowCatalog[sku] = shown;
    mCurrentPage = 0;
    applyFilters();
}

bool CollectionPages::filtersBySubcategory() const {
    return mCategorySelected != CategoriesDefMng::CATEGORY_ACTIONS;
}

const CardCatalog& CollectionPages::getCategory(int category) const {
    return mCategories.at(static_cast<std::size_t>(category));
}

void CollectionPages::applyFilters() {
    auto cards = DictionaryUtils::filterCatalogByFaction(getCategory(mCategorySelected), mFactionsToShowCatalog);
    if (filtersBySubcategory()) cards = DictionaryUtils::filterCatalogBySubcategory(cards, mSubcategoriesToShowCatalog);
    mCurrentCollectionOnFilters = std::move(cards);
}

int CollectionPages::getTotalPages() const {
    // Rounds up: 17 cards at 8 a page give (17 + 7) / 8 = 3 pages, and no cards give 7 / 8 = 0.
    // The page size must not be 0.
    return (static_cast<int>(mCurrentCollectionOnFilters.size()) + mCardsPerPage - 1) / mCardsPerPage;
}

std::vector<std::string> CollectionPages::getSkusOnPage() const {
    const auto skus = DictionaryUtils::getSkusByValue(mCurrentCollectionOnFilters);
    const auto startOf = [&](int page) {
        // Clamped to the end of the list: of 17 cards at 8 a page, page 2 runs from 16 to min(24,
        // 17) = 17 and holds one card. A page past the end comes out empty; a negative one is not
        // clamped.
        return skus.begin() + std::min(page * mCardsPerPage, static_cast<int>(skus.size()));
    };
    return {startOf(mCurrentPage), startOf(mCurrentPage + 1)};
}

}  // namespace brackmoor
