#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/model/collection/CollectionPages.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class CardDef;
class DeckBuilderCard;
class FilterToggleButton;
class KDButton;
class KDDeckBuilderScreen;
class KDImage;
class KDTab;
class KDTextfield;
class PageLever;
class TouchEvent;

/// The left side of the deck builder: category tabs, filters, and one page of card tiles with the means to turn it.
/// Only the pictures of that page are in memory, so every change of page is a load, during which the screen is locked.
class CollectionBrowser : public Component {
public:
    explicit CollectionBrowser(const Ref<KDDeckBuilderScreen>& screen);
    void dispose() override;

    /// Reads the cards anew and reloads the page, as soon as nothing else is loading.
    void fillCollections();
    void goToFirstPage() { mPages.goToPage(0); }

    /// A copy of that card has gone to the open panel or come back from it.
    void onCopiesMoved(const std::string& sku);
    /// Whether no further copy may go to the open panel.
    bool cardNeedsToShowMaxAmountSocket(const CardDef& card) const;

    void refreshNewCardsAmountsOnTabs();
    void showRecycleCostOnCollection(bool show);
    void showViewAllToggle(bool show);

    /// None for a card that is not on this page.
    Ref<DeckBuilderCard> getCardInfoByCardSku(const std::string& sku) const;

protected:
    void init() override;

private:
    // Building and working the controls (CollectionBrowserControls.cpp)
    void createTabs();
    void createSubcategoryToggles();
    void createFactionToggles();
    void createViewAllToggle();
    void createPaging();
    void showSelectedCategory();
    void onTabTouch(int category, Event& event);
    void onViewAllCardsToggled();
    void onArrowTriggered(int direction);
    bool turnPage(int direction);

    // The page
    void reloadPage();
    void buildPage();
    void addCardToContainer(const std::string& sku, int position);
    void refreshUI();
    void refreshTabsAmount();
    void refreshPaging();
    bool isViewingAll() const;
    int getCopiesOnPanel(const std::string& sku) const;
    int getAvailableAmount(const std::string& sku) const;

    Weak<KDDeckBuilderScreen> mScreen;
    CollectionPages mPages;
    std::map<std::string, Ref<DeckBuilderCard>> mCardInfoCatalog;

    Ref<KDImage> mCategoryBG;
    Ref<Component> mGrid;
    std::vector<Ref<KDTab>> mTabs;  // by category
    std::vector<Ref<FilterToggleButton>> mSubcategoryToggles;
    Ref<FilterToggleButton> mViewAllToggle;
    Ref<KDButton> mUpArrow;
    Ref<KDButton> mDownArrow;
    Ref<KDTextfield> mPageLabel;
    Ref<PageLever> mLever;
};

}  // namespace brackmoor
