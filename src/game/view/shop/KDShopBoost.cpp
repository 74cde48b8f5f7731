/*
 * Grants one unit of a shop boost to the owner's user data, then either runs the boost or reports
 * it on the log panel. Whether it can be bought again is read from the owned amount, so the buy
 * button is refreshed after the grant.
 */
#include "game/view/shop/KDShopBoost.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/model/boosts/Boost.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ShopBoostDef.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {

bool KDShopBoost::isBoostPurchaseable() const {
    const auto offer = getDef().as<ShopBoostDef>();
    return offer->isRepurchasable() ||
           InstanceMng::getUserDataMng()->getOwnerUserData()->getBoostAmount(offer->getBoostSku()) == 0;
}

void KDShopBoost::performOnBoughtOperations(bool announce) {
    const auto offer = getDef().as<ShopBoostDef>();
    const auto profiles = InstanceMng::getUserDataMng();
    if (announce) showMessage("TID_SHOP_BOOST_SUCCESS");
    profiles->getOwnerUserData()->addBoostToCatalog(offer->getBoostSku(), 1);
    profiles->updateBoosts();

    if (offer->getExecuteOnBuy()) {
        const auto def = InstanceMng::getBoostsDefMng()->getDefBySku(offer->getBoostSku());
        // The lookup can yield no boost; the unit added above is then kept without anything being
        // run.
        if (const auto boost = InstanceMng::getBoostsMng()->getBoost(def)) boost->execute();
    } else {
        InstanceMng::getLogPanel()->setLogText(TextManager::replaceParameters("TID_BOOST_BOUGHT", {offer->getName()}));
    }
    // For a boost that is not repurchasable, an owned amount of 1 disables the button, while 0
    // enables it.
    refreshBuyButton();
}

void KDShopBoost::onImageTouchedPerformOps() {
    InstanceMng::getPopupMng()->openShopBoostPopup(this);
}

}  // namespace brackmoor
