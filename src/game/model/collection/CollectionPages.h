#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/utils/DictionaryUtils.h"

namespace brackmoor {

class UserData;

/// What the deck builder lists: one category of cards, sifted by faction and subcategory, the most valuable first and
/// cut into pages. Whatever changes the choice goes back to the first page.
class CollectionPages {
public:
    explicit CollectionPages(int cardsPerPage);

    void fillWithOwnedCards(const UserData& owner);
    /// One copy of every card in the game.
    void fillWithAllCards();

    int getCategorySelected() const { return mCategorySelected; }
    void selectCategory(int category);
    void showFaction(const std::string& sku, bool shown);
    void showSubcategory(const std::string& sku, bool shown);

    /// Orders belong to no arm of service.
    bool filtersBySubcategory() const;

    /// A whole category, whatever the filters.
    const CardCatalog& getCategory(int category) const;
    /// What the filters leave of the selected category.
    const CardCatalog& getShownCards() const { return mCurrentCollectionOnFilters; }

    /// Counted from 0.
    int getCurrentPage() const { return mCurrentPage; }
    /// 0 when nothing is shown.
    int getTotalPages() const;
    bool hasPage(int page) const { return page >= 0 && page < getTotalPages(); }
    void goToPage(int page) { mCurrentPage = page; }
    std::vector<std::string> getSkusOnPage() const;

private:
    void applyFilters();

    int mCardsPerPage;
    int mCategorySelected;
    int mCurrentPage = 0;
    std::array<CardCatalog, 3> mCategories;
    DictionaryUtils::FilterSwitches mFactionsToShowCatalog;
    DictionaryUtils::FilterSwitches mSubcategoriesToShowCatalog;
    CardCatalog mCurrentCollectionOnFilters;
};

}  // namespace brackmoor
