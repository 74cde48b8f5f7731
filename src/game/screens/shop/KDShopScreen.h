#pragma once

#include <array>
#include <vector>

#include "game/model/shop/ShopStock.h"
#include "game/screens/Screen.h"

namespace brackmoor {

class Date;
class GiftsBanner;
class KDCard;
class KDGoldVisor;
class KDMenuButton;
class KDShopItem;
class PopupStandard;

/// The shop: a grid of four tiles that shows the offers, the packs, the boosts or the player's gifts. It is locked
/// while it waits for pictures or for the backend, and every wait for the backend has a watchdog that unlocks it.
class KDShopScreen : public Screen {
public:
    /// The first three have tabs; the gifts are reached through their banner.
    enum Category { OFFERS_CATEGORY, PACKS_CATEGORY, BOOSTS_CATEGORY, GIFTS_CATEGORY };

    /// What cards need besides their own pictures. The shop keeps these loaded.
    static constexpr std::array FRAME_FOLDERS{"framesRarities", "framesFactionsRarities"};

    KDShopScreen();
    /// None while another screen is shown.
    static Ref<KDShopScreen> current();

    void notifyAssetsLoaded() override;
    void unload() override;
    void onEnterFrame() override;
    void onConnectionChange() override;

    /// Refused while the player has paid for something and not yet received it.
    void goBack() override;
    // The two ends of that time.
    void onGrantOwed() { ++mGrantsOwed; }
    void onGrantSettled();

    /// Empties the grid and fills it anew. The tiles are only taken off: a popup may still be using one.
    void refreshContainer(bool keepEmpty = false);
    bool isUILocked() const { return mUILocked; }
    /// Shows that so much gold has just been spent.
    void updateCurrentGold(int spent);

    /// Has the backend take one unit of the tile's gift, and then grants it. `popup` shows the gift, if one does.
    void beginGiftPurchase(const Ref<KDShopItem>& gift, const Ref<PopupStandard>& popup = {});

    /// The card that is zoomed.
    void setSelectedCard(const Ref<KDCard>& card);
    void removeTranslucentBG(bool instant = false, bool keepCard = false) override;

protected:
    void init() override;
    void setResourcesToLoad() override;
    void onBackgroundTouch(TouchEvent& event) override;

private:
    using Tiles = std::vector<Ref<KDShopItem>>;

    // The furniture and the grid
    void createGoldVisor();
    void createTabs();
    void selectCategory(Category category);
    void updateUIByCategorySelected();
    void lockUI(bool locked, const Ref<PopupStandard>& popup = {});
    void emptyGrid();
    void fillContainer();
    template <class Tile, class Record>
    void fillShelf(const DefList<Record>& items);
    void loadPictures(const DefList<Def>& items, const Callback<>& onLoaded);
    void showTiles(const Tiles& tiles);
    void placeGrid();

    // Offers and gifts
    void requestOffers();
    void onGetServerTimeSuccess(const Date& time);
    void onWeeklyOffersACK(Event& event);
    void onHourlyOffersACK(Event& event);
    void fillOffers();
    void requestGifts();
    void onGiftsReceived(Event& event);
    void showGiftsButton();
    void fillGifts(std::vector<GiftRecord> gifts);
    bool awaitBackend();
    void checkStateAfterRequest();
    void onGiftPurchaseOK(const Ref<KDShopItem>& gift, const Ref<PopupStandard>& popup);
    void grantGift(const Ref<KDShopItem>& gift);
    void unlockAfterGiftPurchase();

    std::vector<Ref<KDMenuButton>> mTabs;  // by category
    Ref<KDGoldVisor> mGoldVisor;
    Ref<Component> mShopItemsContainer;
    Ref<GiftsBanner> mGiftsBanner;
    Ref<KDCard> mSelectedCard;
    Category mCategorySelected = OFFERS_CATEGORY;
    bool mUILocked = false;

    OfferBoard mOffers;
    bool mOffersFilled = false;
    /// The selected category has asked the backend, and has had no answer that it could show.
    bool mAwaitingBackend = false;
    Ref<KDShopItem> mGiftBeingPurchased;
    int mGrantsOwed = 0;
};

}  // namespace brackmoor
