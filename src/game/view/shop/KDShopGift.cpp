/*
 * Shows how many units of a gift are left, passes a tap on to the shop screen, and takes one unit
 * off the count with each grant.
 */
#include "game/view/shop/KDShopGift.h"

#include "game/model/shop/PackRoll.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {

void KDShopGift::setAmount(int amount) {
    mAmount = amount;
    // The amount may be set before init has made the button; createBuyButton then calls
    // refreshBuyButton itself.
    if (mBuyButton) refreshBuyButton();
}

void KDShopGift::refreshBuyButton() {
    dressButton(*mBuyButton, BUY_BUTTON_STD_NAME);
    mBuyButton->setText("x" + std::to_string(mAmount));
}

void KDShopGift::onButtonTriggered() {
    KDShopScreen::current()->beginGiftPurchase(this);
}

void KDShopPackGift::performOnBoughtOperations(bool announce) {
    if (announce) showMessage("TID_PACK_RECEIVED");
    openPack();
    setAmount(getAmount() - 1);
}

void KDShopCardGift::performOnBoughtOperations(bool announce) {
    if (announce) showMessage("TID_CARD_RECEIVED");
    grantCards({getDef()->getSku()});
    setAmount(getAmount() - 1);
    if (const auto shop = KDShopScreen::current(); shop && getAmount() == 0) shop->refreshContainer();
}

}  // namespace brackmoor
