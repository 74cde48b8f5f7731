/*
 * Runs the shop's life cycle, its tabs, its locking and its grid. Choosing a category leads to
 * refreshContainer(), which empties the grid and has fillContainer() lock the UI and start the
 * fill; showTiles() ends it by placing the tiles and unlocking. Packs and boosts come from local
 * definitions and go straight to loadPictures(), while offers and gifts wait for the backend
 * first, with mAwaitingBackend marking that wait. Both mGrantsOwed and mGiftBeingPurchased keep
 * the player on the screen until a purchase is settled.
 */
#include "game/screens/shop/KDShopScreen.h"

#include <algorithm>
#include <cmath>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/ShopBoostDefMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/particles/TextParticlesMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Navigation.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/Look.h"
#include "game/view/components/buttons/KDMenuButton.h"
#include "game/view/components/indicators/KDGoldVisor.h"
#include "game/view/options/OptionsPanel.h"
#include "game/view/popups/shop/PopupUnfoldShopPack.h"
#include "game/view/shop/GiftsBanner.h"
#include "game/view/shop/KDShopBoost.h"
#include "game/view/shop/KDShopPack.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr const char* SHOP_BASE_BUTTON_NAME = "shop_tab_button_base";
constexpr Rgb SELECTED_TAB_COLOR = 0xFFFFFF;
constexpr Rgb UNSELECTED_TAB_COLOR = 0x808080;

struct Tab {
    KDShopScreen::Category category;
    const char* textId;
    const char* icon;
};

// The order must follow the Category enum: createTabs() appends the buttons in this order, and
// updateUIByCategorySelected() finds them again with mTabs.at(category).
constexpr std::array TABS{Tab{KDShopScreen::OFFERS_CATEGORY, "TID_SHOP_OFFERS", "offers_shop_icon"},
                          Tab{KDShopScreen::PACKS_CATEGORY, "TID_SHOP_PACKS", "packs_shop_icon"},
                          Tab{KDShopScreen::BOOSTS_CATEGORY, "TID_SHOP_BOOSTS", "boosts_shop_icon"}};

/// The room that the grid's four places share.
Point getGridArea() {
    // On a stage 1000 wide, the grid gets 680 on Android and 900 elsewhere.
    return {stageWidth() * (Utils::isAndroid() ? 0.68 : 0.9), stageHeight() * 0.85};
}

}  // namespace

KDShopScreen::KDShopScreen() {
    mScreenName = Constants::SHOP_SCREEN_NAME;
    mBGName = Constants::SHOP_BG_NAME;
    mNeedsLoadingBar = true;
}

Ref<KDShopScreen> KDShopScreen::current() {
    return as<KDShopScreen>(InstanceMng::getCurrentScreen());
}

void KDShopScreen::init() {
    addEventListener(ServerConnection::WEEKLY_OFFERS_RECEIVED, this, &KDShopScreen::onWeeklyOffersACK);
    addEventListener(ServerConnection::HOURLY_OFFERS_RECEIVED, this, &KDShopScreen::onHourlyOffersACK);
    Screen::init();
}

void KDShopScreen::setResourcesToLoad() {
    Screen::setResourcesToLoad();
    std::ranges::for_each(FRAME_FOLDERS, addResourcesFolderByName);
    loadAssets();
}

// The order matters: createTabs() measures its row by the gold visor's x, the gifts' listener
// needs the container to place its banner above, and refreshContainer() needs both the tabs and
// the container.
void KDShopScreen::notifyAssetsLoaded() {
    Screen::notifyAssetsLoaded();
    createGoldVisor();
    createTabs();
    mShopItemsContainer = addNew<Component>();
    addChild(getOptionsPanel());
    addEventListener(ServerConnection::GIFTS_RECEIVED, this, &KDShopScreen::onGiftsReceived);
    refreshContainer();
}

void KDShopScreen::unload() {
    mTabs.clear();
    mSelectedCard.reset();
    mGiftBeingPurchased.reset();
    disposeAll(mShopItemsContainer, mGoldVisor, mGiftsBanner);
    std::ranges::for_each(FRAME_FOLDERS, removeResourcesFromSpecificFolder);
    for (const char* folder : {"packs", "framesXL", "animIcons", "cards"}) removeResourcesFromSpecificFolder(folder);
    Screen::unload();
}

void KDShopScreen::onEnterFrame() {
    Screen::onEnterFrame();
    // The player cannot leave before an owed pack has opened, so its popup must not linger in the queue.
    if (mGrantsOwed > 0) InstanceMng::getPopupMng()->showFirstQueuedPopup();
}

void KDShopScreen::onGrantSettled() {
    // Stops at zero, since a count of -1 would swallow the next onGrantOwed() and let the player
    // leave too early.
    mGrantsOwed = std::max(mGrantsOwed - 1, 0);
}

void KDShopScreen::goBack() {
    // onGiftPurchaseOK() raises mGrantsOwed before mGiftBeingPurchased is cleared, so there is no
    // moment between the two in which leaving is allowed.
    if (mGrantsOwed > 0 || mGiftBeingPurchased || InstanceMng::getPopupMng()->isPopupLoading()) return;
    dispatchEventWith(Navigation::GO_TO_MAP, true);
}

// Furniture

void KDShopScreen::createGoldVisor() {
    mGoldVisor = addNew<KDGoldVisor>();
    mGoldVisor->setPosition(getOptionsPanel()->getX() - mGoldVisor->getWidth() * 0.45, mGoldVisor->getHeight() / 1.6);
}

void KDShopScreen::updateCurrentGold(int spent) {
    constexpr Rgb RED = 0xFF0000;
    if (!mGoldVisor) return;
    InstanceMng::getTextParticlesMng()->showTextParticle("- " + std::to_string(spent), RED, mGoldVisor);
    mGoldVisor->updateGoldAmount();
}

void KDShopScreen::createTabs() {
    for (const Tab& tab : TABS) {
        const auto button =
            addNew<KDMenuButton>(SHOP_BASE_BUTTON_NAME, TextManager::getText(tab.textId),
                                 Callback<Event&>{this, &KDShopScreen::selectCategory, tab.category}, tab.icon);
        button->setFontProperties(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_TITLE_SIZE);
        const Point size{button->getWidth(), button->getHeight()};
        // Three columns in one row, spread over nine tenths of the room left of the gold visor.
        // Only the cell's x is used; the y is fixed at half a button's height.
        const KDCoordinate cell = Utils::getXYPositionInContainer(
            tab.category, size.x, size.y, mGoldVisor->getX() * 0.9, size.y, std::ssize(TABS), 1, /*fromCorner=*/true);
        button->setPosition(cell.getX() + size.x / 2, size.y / 2);
        mTabs.push_back(button);
    }
}

// Choosing the offers or the gifts again fetches them again.
void KDShopScreen::selectCategory(Category category) {
    // Packs and boosts are read locally, so choosing the one already shown would only rebuild the
    // same grid. A choice made while assets are loading is dropped, not queued.
    const bool fromBackend = category == OFFERS_CATEGORY || category == GIFTS_CATEGORY;
    if (Root::assets()->isLoading() || (category == mCategorySelected && !fromBackend)) return;
    mCategorySelected = category;
    refreshContainer();
}

void KDShopScreen::updateUIByCategorySelected() {
    // With the gifts selected no tab matches, so all of them are dimmed.
    for (const Tab& tab : TABS) {
        const bool selected = tab.category == mCategorySelected;
        mTabs.at(tab.category)->setFontColor(selected ? SELECTED_TAB_COLOR : UNSELECTED_TAB_COLOR);
        mTabs.at(tab.category)->setAlpha(selected ? ALPHA_SHOWN : 0.7);
    }
}

void KDShopScreen::lockUI(bool locked, const Ref<PopupStandard>& popup) {
    // Recorded even before the grid exists, because showGiftsButton() reads it later to set up a
    // new banner.
    mUILocked = locked;
    if (!mShopItemsContainer) return;
    // Unlocking also cancels the watchdog of a pending request. It leaves mAwaitingBackend alone,
    // so a late answer can still fill the grid.
    if (!locked) killDelayedCallsTo(this, &KDShopScreen::checkStateAfterRequest);

    mShopItemsContainer->setTouchable(!locked);
    // The fading follows the connection and not the lock: a grid that is locked while online stays
    // fully opaque.
    for (const auto& tile : mShopItemsContainer->getChildren()) {
        tile->setAlpha(ServerConnection::isOnline() ? ALPHA_SHOWN : 0.5);
    }
    for (const auto& tab : mTabs) {
        tab->setTouchable(!locked);
        tab->setEnabled(!locked);
    }
    if (popup) popup->enableCloseButton(!locked);
    if (mGiftsBanner) mGiftsBanner->setEnabled(!locked);
    getOptionsPanel()->setEnabled(!locked);
}

void KDShopScreen::onConnectionChange() {
    Screen::onConnectionChange();
    lockUI(!ServerConnection::isOnline());
    // lockUI() has just disabled the options along with the rest when offline; they are enabled
    // again so that they stay within reach.
    if (const auto& options = getOptionsPanel()) options->setEnabled(true);
}

// The grid

void KDShopScreen::refreshContainer(bool keepEmpty) {
    if (!mShopItemsContainer) return;
    emptyGrid();
    // A grid kept empty starts no fill, so the lock stays as it was.
    if (!keepEmpty) fillContainer();
    updateUIByCategorySelected();
}

void KDShopScreen::emptyGrid() {
    // An answer still on its way for the category left behind is then ignored by fillOffers() and
    // onGiftsReceived(). A new request sets the flag again.
    mAwaitingBackend = false;
    // A waiting retry belongs to the fill being dropped, and would later show that fill's tiles.
    killDelayedCallsTo(this, &KDShopScreen::loadPictures);
    killDelayedCallsTo(this, &KDShopScreen::checkStateAfterRequest);
    for (const auto& tile : mShopItemsContainer->getChildren()) as<KDShopItem>(tile)->unloadBGImage();
    mShopItemsContainer->removeChildren();
}

template <class Tile, class Record>
void KDShopScreen::fillShelf(const DefList<Record>& items) {
    // Holds its own copy of the items, as it runs only after the pictures have loaded, when this
    // call may be long over.
    const auto show = [this, items] {
        Tiles tiles;
        for (const auto item : items) tiles.push_back(make<Tile>(item));
        showTiles(tiles);
    };
    loadPictures({items.begin(), items.end()}, {this, show});
}

void KDShopScreen::fillContainer() {
    // Must come before the switch: offline, a request gives up within the call and unlocks again,
    // and locking afterwards would leave the shop locked.
    lockUI(true);
    switch (mCategorySelected) {
        case OFFERS_CATEGORY: return requestOffers();
        case PACKS_CATEGORY: return fillShelf<KDShopPack>(InstanceMng::getPacksDefMng()->getPacksToShowInShop());
        case BOOSTS_CATEGORY:
            return fillShelf<KDShopBoost>(InstanceMng::getShopBoostsDefMng()->getBoostsToShowInShop());
        case GIFTS_CATEGORY: return requestGifts();
    }
}

void KDShopScreen::loadPictures(const DefList<Def>& items, const Callback<>& onLoaded) {
    constexpr double RETRY_SECONDS = 0.25;
    // The loader is shared, so this fill waits its turn and tries again with the same arguments
    // until the loader is free or emptyGrid() cancels the retry.
    if (Root::assets()->isLoading()) {
        delayedCall(RETRY_SECONDS, this, &KDShopScreen::loadPictures, items, onLoaded);
        return;
    }
    showLoadingIcon(true, true);
    for (const auto item : items) {
        // Cards have a loader of their own for their pictures; whatever else the shop shows takes
        // one picture from the packs folder.
        if (const auto card = item.as<CardDef>()) {
            InstanceMng::getResourcesMng()->loadCardImagesByCardDef(card, /*withXL=*/true, /*withShopSocket=*/true);
        } else {
            addResourceToLoad("packs/" + item->getBGXLImageName(), TYPE_TEXTURE_PNG);
        }
    }
    loadAssets(onLoaded);
}

void KDShopScreen::showTiles(const Tiles& tiles) {
    constexpr double TILE_SCALE = 0.85;
    showLoadingIcon(false, true);
    mShopItemsContainer->removeChildren();  // a fill that was overtaken may have ended just before
    const Point area = getGridArea();
    for (const auto& tile : tiles) {
        tile->setScale(TILE_SCALE);
        // The number of tiles already added is the index of the next place, from 0 to 3 in two
        // columns and two rows. The first tile's size stands for all, and that tile is scaled
        // before it is measured.
        const KDCoordinate place =
            Utils::getXYPositionInContainer(mShopItemsContainer->getNumChildren(), tiles.front()->getWidth(),
                                            tiles.front()->getHeight(), area.x, area.y, 2, 2, /*fromCorner=*/true);
        tile->setPosition(place.getX(), place.getY());
        mShopItemsContainer->addChild(tile);
    }
    // Comes after the tiles are added, because the centring reads the container's height.
    placeGrid();
    lockUI(false);

    // The gifts are looked for after the offers, or after the packs where there were no offers.
    const bool looksForGifts = mCategorySelected == (mOffersFilled ? OFFERS_CATEGORY : PACKS_CATEGORY);
    // The answer reaches onGiftsReceived(), which puts up the banner if there is none yet.
    if (looksForGifts && ServerConnection::isOnline()) InstanceMng::getServerConnection()->getGifts();
}

void KDShopScreen::placeGrid() {
    // Without offers the grid sits higher: by 45 on a stage 1000 wide. Once offers have been
    // filled, the other categories stay unlifted too, until offers are requested anew.
    const double lift = mOffersFilled ? 0 : stageWidth() * 0.045;
    mShopItemsContainer->setPosition(centred(stageWidth(), getGridArea().x),
                                     centred(stageHeight(), mShopItemsContainer->getHeight()) - lift);
}

// Zoomed cards

void KDShopScreen::setSelectedCard(const Ref<KDCard>& card) {
    mSelectedCard = card;
}

void KDShopScreen::onBackgroundTouch(TouchEvent& event) {
    if (Root::assets()->isLoading() || !event.isSingleTap(this)) return;
    const auto popup = InstanceMng::getPopupMng()->getPopupShown();
    // Under any other popup, a tap on the background does nothing.
    if (!popup || is<PopupUnfoldShopPack>(*popup)) removeTranslucentBG(true);
}

void KDShopScreen::removeTranslucentBG(bool instant, bool keepCard) {
    const auto popup = InstanceMng::getPopupMng()->getPopupShown();
    // While a popup is shown the background stays, and only the zoomed card is put away.
    if (!popup) Screen::removeTranslucentBG(instant, keepCard);
    if (!mSelectedCard || keepCard) return;
    // The member is emptied before the zoom starts, so a further call finds no card to zoom out
    // twice.
    SpecialFX::zoomOut(std::exchange(mSelectedCard, nullptr));
    if (popup) popup->setVisible(true);
}

}  // namespace brackmoor
