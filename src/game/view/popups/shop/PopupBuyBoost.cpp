/*
 * Loads and shows a boost's picture, name and description, and grants the boost after the popup
 * has closed. `setupPopup` must come before the interface is built, since the later steps read the
 * boost it stores. `onAccept` passes `performOpsOnSuccesfulPurchase` to the closing as its
 * callback; that method is virtual, so `PopupBuyPostBoost` keeps the same flow but resumes the
 * battle instead of adding to the stock.
 */
#include "game/view/popups/shop/PopupBuyBoost.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/model/rules/BoostDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/popups/level/PopupPostBoost.h"
#include "game/view/shop/KDShopItem.h"
#include "platform/core/Strings.h"

namespace brackmoor {

void PopupBuyBoost::setupPopup(DefRef<BoostDef> boost, const Ref<BoostItem>& item) {
    mBoostDef = boost;
    mBoostItem = item;
    setResourcesToLoad();
}

void PopupBuyBoost::setResourcesToLoad() {
    // Without a boost there is no picture to name; `setupPopup` calls this after storing one.
    if (!mBoostDef) return;
    InstanceMng::getCurrentScreen()->addResourceToLoad("popups/" + mBoostDef->getBGBuy(), Screen::TYPE_TEXTURE_PNG);
    PopupItemSheet::setResourcesToLoad();
}

void PopupBuyBoost::createUI() {
    constexpr double TITLE_TOP = 15;
    PopupItemSheet::createUI();
    const auto title =
        make<KDTextfield>(mBox->getWidth() * 0.7, mBox->getHeight() * 0.1, toUpperCase(mBoostDef->getName()));
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    addCentred(title, TITLE_TOP);
    // The picture starts two thirds of the way down the title, so the two overlap: a title 60 high
    // puts it at 15 + 40 = 55.
    addCentred(make<KDImage>(mBoostDef->getBGBuy()), TITLE_TOP + title->getHeight() / 1.5);
    addDescription(mBoostDef->getDesc(), addHeading("TID_GEN_DESCRIPTION"));
    KDShopItem::dressButton(*mAcceptButton, KDShopItem::BUY_BUTTON_STD_NAME);
    mAcceptButton->setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
}

void PopupBuyBoost::onAccept(Event& event) {
    event.stopImmediatePropagation();
    closePopup({this, &PopupBuyBoost::performOpsOnSuccesfulPurchase});
}

void PopupBuyBoost::removeFromStage() {
    Root::assets()->removeTexture(mBoostDef->getBGBuy());
    PopupItemSheet::removeFromStage();
}

void PopupBuyBoost::performOpsOnSuccesfulPurchase() {
    InstanceMng::getUserDataMng()->userPurchasedBoost(mBoostDef->getSku(), 1);
    // The icon is held weakly and may be gone by now; the boost is granted either way.
    if (mBoostItem) mBoostItem->updateAmount();
}

void PopupBuyPostBoost::onAccept(Event& event) {
    // The popup that stepped aside is cleared before this one starts to close, so that it is not
    // left waiting behind the resumed battle.
    InstanceMng::getPopupMng()->cleanPopupInBackground();
    PopupBuyBoost::onAccept(event);
}

void PopupBuyPostBoost::performOpsOnSuccesfulPurchase() {
    PopupPostBoost::resumeBattle(mBoostDef);
}

}  // namespace brackmoor
