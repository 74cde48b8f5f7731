/*
 * Shows one page of cards as a grid of tiles and keeps the tabs, the arrows and the page label in
 * step with it. CollectionPages holds which cards are on the page. fillCollections() refills it
 * from the player's cards or from the full list, then reloadPage() empties the grid and asks for
 * the pictures, and buildPage() makes the tiles when they are there. The screen stays locked from
 * reloadPage() until refreshUI() ends that build. Setting up the controls loads no page, so the
 * grid is empty until fillCollections() or a control asks for one.
 */
#include "game/view/collection/CollectionBrowser.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/CardDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "game/view/collection/DeckBuilderCard.h"
#include "game/view/collection/FilterToggles.h"
#include "game/view/collection/KDTab.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/decks/editing/DeckCardsPanel.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr int ROWS = 2;
constexpr double TILE_SCALE = 0.9;
constexpr double UNOWNED_ALPHA = 0.55;
constexpr double RETRY_SECONDS = 0.25;

// With two rows, four columns make a page of 8 cards and three make one of 6. The page size and
// the placing of the tiles must both come from here, or tiles would miss the grid or leave holes
// in it.
int getContainerColumnsAmountAllowed() {
    return Utils::isAndroid() || Utils::isIphone5() ? 4 : 3;
}

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

}  // namespace

CollectionBrowser::CollectionBrowser(const Ref<KDDeckBuilderScreen>& screen)
    : mScreen(screen), mPages(getContainerColumnsAmountAllowed() * ROWS) {}

void CollectionBrowser::init() {
    // Comes before createTabs(), which reads its counts from mPages. The order below matters too:
    // the subcategory toggles are placed from the last tab, and showSelectedCategory() works on
    // tabs, background and toggles together.
    mPages.fillWithOwnedCards(*owner());
    mCategoryBG = addNew<KDImage>("bg_collection_unit");
    mCategoryBG->setPosition(7, stageHeight() * 0.122);
    mCategoryBG->setBlendMode(BlendMode::Opaque);
    mCategoryBG->setTouchable(false);
    mGrid = addNew<Component>();
    mGrid->setPosition(5, mCategoryBG->getY());

    createTabs();
    createSubcategoryToggles();
    createFactionToggles();
    createViewAllToggle();
    createPaging();
    showSelectedCategory();
}

void CollectionBrowser::dispose() {
    // A retry of fillCollections() may still be waiting and would otherwise run on a disposed
    // browser.
    Tweens::killDelayedCallsOf(*this);
    mCardInfoCatalog.clear();
    mTabs.clear();
    mSubcategoryToggles.clear();
    Component::dispose();
}

bool CollectionBrowser::isViewingAll() const {
    return mScreen->getEdidionStatus() == KDDeckBuilderScreen::STATUS_CREATION_MODE;
}

// The page

void CollectionBrowser::fillCollections() {
    // Drops a retry that is already waiting, so several calls during one load leave a single one
    // behind.
    killDelayedCallsTo(this, &CollectionBrowser::fillCollections);
    if (Root::assets()->isLoading()) {
        delayedCall(RETRY_SECONDS, this, &CollectionBrowser::fillCollections);
        return;
    }
    // The mode is read only now, so a call that had to wait follows the mode in force when it
    // finally runs.
    isViewingAll() ? mPages.fillWithAllCards() : mPages.fillWithOwnedCards(*owner());
    reloadPage();
}

void CollectionBrowser::reloadPage() {
    // Must come before the tiles go: a tile disposed while its dropped copy is fading forgets the
    // drop, and the copy would not reach the panel.
    if (const auto panel = mScreen->getCurrentCardsPanel()) panel->finishPendingMoves();
    mScreen->lockUI(true);
    mCardInfoCatalog.clear();
    mGrid->removeChildren(/*dispose=*/true);  // a tile takes its picture with it

    InstanceMng::getResourcesMng()->loadCardImagesByArray(mPages.getSkusOnPage());
    mScreen->loadAssets({this, &CollectionBrowser::buildPage});
}

void CollectionBrowser::buildPage() {
    // Asks mPages for the page again instead of keeping the list that was loaded. The page must
    // therefore not change during a load, or tiles would be made for cards whose pictures were not
    // requested.
    for (int position = 0; const auto& sku : mPages.getSkusOnPage()) addCardToContainer(sku, position++);
    refreshUI();
}

void CollectionBrowser::addCardToContainer(const std::string& sku, int position) {
    // While viewing all, the tile counts the copies owned, and a count of 0 makes it faint.
    // Otherwise the copies on the open panel are taken off.
    const int amount =
        isViewingAll() ? DictionaryUtils::getCardAmount(owner()->getCardCollection(), sku) : getAvailableAmount(sku);
    const auto tile = make<DeckBuilderCard>(InstanceMng::getCardsMng()->createCard(sku), amount);
    tile->setScale(TILE_SCALE);
    tile->setAlpha(isViewingAll() && amount == 0 ? UNOWNED_ALPHA : ALPHA_SHOWN);
    tile->checkIfNeedsToShowMaxAmountSocket();

    const KDCoordinate corner = Utils::getXYPositionInContainer(
        position, tile->getWidth(), tile->getHeight(), mCategoryBG->getWidth(), mCategoryBG->getHeight(),
        getContainerColumnsAmountAllowed(), ROWS, /*fromCorner=*/true);
    tile->setPosition(corner.getX(), corner.getY());
    mGrid->addChild(tile);
    mCardInfoCatalog[sku] = tile;
}

Ref<DeckBuilderCard> CollectionBrowser::getCardInfoByCardSku(const std::string& sku) const {
    const auto found = mCardInfoCatalog.find(sku);
    return found == mCardInfoCatalog.end() ? nullptr : found->second;
}

// What the open panel has taken

int CollectionBrowser::getCopiesOnPanel(const std::string& sku) const {
    // Outside editing no panel is asked for and nothing is subtracted; while editing, a panel is
    // taken to exist.
    if (mScreen->getEdidionStatus() != KDDeckBuilderScreen::STATUS_EDITING) return 0;
    return mScreen->getCurrentCardsPanel()->getDeckAmountByCardSku(sku);
}

int CollectionBrowser::getAvailableAmount(const std::string& sku) const {
    // With 3 copies shown and 1 on the panel, 2 remain. If the panel holds more than are shown,
    // the result stops at 0.
    return std::max(0, DictionaryUtils::getCardAmount(mPages.getShownCards(), sku) - getCopiesOnPanel(sku));
}

// With 5 copies shown, 3 on the panel and a deck limit of 3, two are still available but the limit
// holds them back. In recycling mode the limit is ignored, and just running out counts.
bool CollectionBrowser::cardNeedsToShowMaxAmountSocket(const CardDef& card) const {
    const bool atDeckLimit = getCopiesOnPanel(card.getSku()) >= card.getMaxAmountOndeck();
    return getAvailableAmount(card.getSku()) == 0 || (atDeckLimit && !mScreen->isRecyclingMode());
}

void CollectionBrowser::onCopiesMoved(const std::string& sku) {
    const auto tile = getCardInfoByCardSku(sku);
    // The card may belong to another page or category. Its tile takes a fresh count when that page
    // is built.
    if (!tile) return;
    tile->setAmount(getAvailableAmount(sku));
    tile->checkIfNeedsToShowMaxAmountSocket();
}

// What surrounds the page

void CollectionBrowser::refreshUI() {
    // The tiles have just been made, so the recycling cost has to be set on them again.
    showRecycleCostOnCollection(mScreen->isRecyclingMode());
    refreshTabsAmount();
    refreshNewCardsAmountsOnTabs();
    refreshPaging();
    mScreen->lockUI(false);
    mScreen->updateGoldAmount();
    Utils::callGC();
}

void CollectionBrowser::showRecycleCostOnCollection(bool show) {
    for (const auto& [sku, tile] : mCardInfoCatalog) tile->setShowRecycleCost(show);
}

void CollectionBrowser::showViewAllToggle(bool show) {
    mViewAllToggle->setEnabled(show);
    mViewAllToggle->setVisible(show);
}

void CollectionBrowser::refreshTabsAmount() {
    for (int category = 0; const auto& tab : mTabs) {
        const bool selected = category == mPages.getCategorySelected();
        // The selected tab counts the cards being shown, the others their whole category. While
        // viewing all, the selected one also puts the number of owned entries in front, as in
        // "12/40".
        const int listed =
            DictionaryUtils::getCardsAmountPerCatalog(selected ? mPages.getShownCards() : mPages.getCategory(category));
        tab->updateText(selected && isViewingAll()
                            ? fmt::format("{}/{}", owner()->getCollectionFilteredByCategory(category).size(), listed)
                            : std::to_string(listed));
        ++category;
    }
}

void CollectionBrowser::refreshNewCardsAmountsOnTabs() {
    for (int category = 0; const auto& tab : mTabs) {
        const auto fresh = DictionaryUtils::getCatalogFilteredByCategory(owner()->getNewCardsCollection(), category++);
        tab->updateNewCardsAmount(DictionaryUtils::getCardsAmountPerCatalog(fresh));
    }
}

// Pages count from 0 but are labelled from 1: page 2 of 5 reads "3/5". An empty selection has no
// pages and still reads "1/1".
void CollectionBrowser::refreshPaging() {
    const int page = mPages.getCurrentPage();
    mUpArrow->setEnabled(mPages.hasPage(page - 1));
    mDownArrow->setEnabled(mPages.hasPage(page + 1));
    mPageLabel->setText(fmt::format("{} {}/{}", TextManager::getText("TID_DECKBUILDER_PAGE", TextManager::RAW),
                                    page + 1, std::max(1, mPages.getTotalPages())));
}

}  // namespace brackmoor
