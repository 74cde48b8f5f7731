/*
 * Asks the backend for offers and gifts, shows the answers and redeems gifts. Offers need the
 * server's time first, then a weekly and an hourly answer, which meet in mOffers before
 * fillOffers() goes on. Both categories begin with awaitBackend(), and mAwaitingBackend tells
 * whether an answer is still wanted. Redeeming runs from beginGiftPurchase() through
 * onGiftPurchaseOK() to grantGift(), under a longer watchdog of its own.
 */
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/Look.h"
#include "game/view/options/OptionsPanel.h"
#include "game/view/popups/PopupStandard.h"
#include "game/view/shop/GiftsBanner.h"
#include "game/view/shop/KDShopGift.h"
#include "game/view/shop/KDShopOffer.h"
#include "platform/runtime/Date.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double REQUEST_WATCHDOG_SECONDS = 5;
constexpr double REDEMPTION_WATCHDOG_SECONDS = 10;
constexpr std::size_t MOST_GIFTS_SHOWN = 4;

}  // namespace

/// Starts the wait for a category's answer. Offline it gives up at once, and answers false.
bool KDShopScreen::awaitBackend() {
    // Set before the offline check, because checkStateAfterRequest() returns at once without it
    // and the shop would stay locked.
    mAwaitingBackend = true;
    if (!ServerConnection::isOnline()) {
        checkStateAfterRequest();
        return false;
    }
    showLoadingIcon(true, false);
    delayedCall(REQUEST_WATCHDOG_SECONDS, this, &KDShopScreen::checkStateAfterRequest);
    return true;
}

// An answer that comes after this is still shown, unless the player has moved on to another category.
void KDShopScreen::checkStateAfterRequest() {
    // The flag is cleared once an answer is being shown, so a watchdog that fires while its
    // pictures load does not unlock the shop early.
    if (!mAwaitingBackend) return;
    InstanceMng::getApplication()->monitorInternetConnection();
    lockUI(false);
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_GEN_SERVER_RETRY"));
}

// Offers

void KDShopScreen::requestOffers() {
    // Starts from an empty board, so that what an earlier request brought is not shown as the
    // answer to this one.
    mOffers = {};
    mOffersFilled = false;
    if (awaitBackend())
        InstanceMng::getServerConnection()->getServerTime({this, &KDShopScreen::onGetServerTimeSuccess});
}

void KDShopScreen::onGetServerTimeSuccess(const Date& time) {
    InstanceMng::getServerConnection()->getWeeklyOffersBackend(time);
    InstanceMng::getServerConnection()->getHourlyOffersBackend(time);
}

void KDShopScreen::onWeeklyOffersACK(Event& event) {
    // Recorded whichever category is shown; fillOffers() decides whether it is displayed.
    mOffers.addWeekly(event.getData<OfferRecords>());
    fillOffers();
}

void KDShopScreen::onHourlyOffersACK(Event& event) {
    mOffers.addHourly(event.getData<OfferRecords>());
    fillOffers();
}

void KDShopScreen::fillOffers() {
    // Runs after each of the two answers and goes on only when the board is ready. As the flag is
    // cleared next, a further answer cannot build the grid a second time.
    if (mCategorySelected != OFFERS_CATEGORY || !mAwaitingBackend || !mOffers.isReady()) return;
    mAwaitingBackend = false;
    mOffersFilled = true;
    showLoadingIcon(false, false);

    const auto offers = mOffers.getOffers();
    DefList<Def> items;
    for (const Offer& offer : offers) items.push_back(offer.item);
    const auto show = [this, offers] {
        Tiles tiles;
        for (const Offer& offer : offers) tiles.push_back(make<KDShopOffer>(offer));
        showTiles(tiles);
    };
    loadPictures(items, {this, show});
}

// Gifts

void KDShopScreen::requestGifts() {
    if (awaitBackend()) InstanceMng::getServerConnection()->getGifts();
}

void KDShopScreen::onGiftsReceived(Event& event) {
    // Gifts are also asked for after the offers or packs are shown; such an answer only brings up
    // the banner.
    if (!mGiftsBanner) showGiftsButton();
    if (mCategorySelected == GIFTS_CATEGORY && mAwaitingBackend) fillGifts(event.getData<std::vector<GiftRecord>>());
}

void KDShopScreen::showGiftsButton() {
    const auto& options = getOptionsPanel();
    mGiftsBanner = make<GiftsBanner>(Callback<Event&>{this, &KDShopScreen::selectCategory, GIFTS_CATEGORY});
    mGiftsBanner->setPosition(options->getX() + options->getWidth() / 2, stageHeight() * 0.1);
    // lockUI() reaches only a banner that exists, so a new one has to take over the current lock
    // itself.
    mGiftsBanner->setEnabled(!mUILocked);
    addChildAt(mGiftsBanner, getChildIndex(mShopItemsContainer) + 1);
}

void KDShopScreen::fillGifts(std::vector<GiftRecord> gifts) {
    mAwaitingBackend = false;
    if (gifts.size() > MOST_GIFTS_SHOWN) gifts.resize(MOST_GIFTS_SHOWN);
    // Every record left after this has a definition and at least one unit, which the loops below
    // rely on.
    std::erase_if(gifts,
                  [](const GiftRecord& gift) { return gift.amount <= 0 || !findShopItemDef(gift.type, gift.sku); });

    DefList<Def> items;
    for (const GiftRecord& gift : gifts) items.push_back(findShopItemDef(gift.type, gift.sku));
    const auto show = [this, gifts] {
        Tiles tiles;
        for (const GiftRecord& gift : gifts) {
            const auto item = findShopItemDef(gift.type, gift.sku);
            // Both branches are turned into the common base, since a conditional expression needs
            // a single type.
            const auto tile = gift.type == SHOP_RECORD_CARD ? Ref<KDShopGift>(make<KDShopCardGift>(item))
                                                            : Ref<KDShopGift>(make<KDShopPackGift>(item));
            tile->setAmount(gift.amount);
            tiles.push_back(tile);
        }
        showLoadingIcon(false, false);
        showTiles(tiles);
    };
    loadPictures(items, {this, show});
}

// Redeeming a gift

void KDShopScreen::beginGiftPurchase(const Ref<KDShopItem>& gift, const Ref<PopupStandard>& popup) {
    // One redemption at a time: another is ignored until the answer or the watchdog clears the
    // member.
    if (mGiftBeingPurchased) return;
    mGiftBeingPurchased = gift;
    lockUI(true, popup);
    showLoadingIcon(true, false, HAlign::Center, VAlign::Center, {}, popup);
    InstanceMng::getServerConnection()->useGift(gift->getDef()->getSku(),
                                                {this, &KDShopScreen::onGiftPurchaseOK, gift, popup});
    delayedCall(REDEMPTION_WATCHDOG_SECONDS, this, &KDShopScreen::unlockAfterGiftPurchase);
}

// The unit is gone from the backend, so it is granted even if the watchdog has given up on it.
void KDShopScreen::onGiftPurchaseOK(const Ref<KDShopItem>& gift, const Ref<PopupStandard>& popup) {
    // Counted before the popup closes, as the grant waits for that and the player must not leave
    // meanwhile.
    onGrantOwed();
    if (popup && !popup->isClosed()) {
        popup->closePopup({this, &KDShopScreen::grantGift, gift});
    } else {
        grantGift(gift);
    }
    // If the watchdog gave up on this gift and the player has begun another, the lock now belongs
    // to the other one and must stay.
    if (mGiftBeingPurchased == gift) unlockAfterGiftPurchase();
}

void KDShopScreen::grantGift(const Ref<KDShopItem>& gift) {
    onGrantSettled();
    gift->performOnBoughtOperations();
}

void KDShopScreen::unlockAfterGiftPurchase() {
    mGiftBeingPurchased.reset();
    killDelayedCallsTo(this, &KDShopScreen::unlockAfterGiftPurchase);
    // The watchdog calls this without arguments, so the popup to unlock is looked up here.
    lockUI(false, as<PopupStandard>(InstanceMng::getPopupMng()->getPopupShown()));
    showLoadingIcon(false, false);
}

}  // namespace brackmoor
