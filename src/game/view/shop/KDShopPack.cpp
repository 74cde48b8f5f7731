/*
 * Sells a pack for gold, or gives it away if it has no gold price. The button shows the price and
 * is enabled only if the owner can pay and the server connection is online. A purchase takes the
 * gold first and then opens the pack, after a short delay if gold was spent.
 */
#include "game/view/shop/KDShopPack.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {

bool KDShopPack::isAffordable() const {
    // The exact price is enough: 500 gold buys a pack that costs 500 and leaves 0.
    return !costsGold() || InstanceMng::getUserDataMng()->getOwnerUserData()->getGold() >= getGoldCost();
}

void KDShopPack::refreshBuyButton() {
    if (!costsGold()) return;
    // Without this, a pack that is too dear would not keep the look of the gold button.
    mBuyButton->setDisabledState(mBuyButton->getUpState());
    mBuyButton->setText("  " + std::to_string(getGoldCost()));
    mBuyButton->setFontName(KDResourceMng::FONT_STD_GOLD);
    refreshBuyButtonState();
}

void KDShopPack::refreshBuyButtonState() {
    setBuyButtonEnabled(isAffordable() && ServerConnection::isOnline());
}

void KDShopPack::performOnBoughtOperations(bool announce) {
    constexpr double PAYMENT_SECONDS = 1;
    // Tested again here because the grant can be called without going through the button, and pay
    // does no check of its own.
    if (!isAffordable()) return;
    if (announce) showMessage("TID_SHOP_PACK_SUCCESS");
    if (costsGold()) pay();
    openPack(costsGold() ? PAYMENT_SECONDS : 0);
}

// The gold is saved together with the cards, so that no stop in between can cost the one without giving the other.
void KDShopPack::pay() {
    SoundManager::getInstance().playSound(Constants::SOUND_GOLD_SPENT, SoundManager::TYPE_SFX);
    InstanceMng::getUserDataMng()->getOwnerUserData()->addGold(-getGoldCost());
    // The user data takes the cost as a negative change, the screen as a positive number.
    if (const auto shop = KDShopScreen::current()) shop->updateCurrentGold(getGoldCost());
    KDTracker::trackMiscAction(KDTracker::CATEGORY_SHOP, KDTracker::ACTION_GOLD_PACK_PURCHASED);
}

}  // namespace brackmoor
