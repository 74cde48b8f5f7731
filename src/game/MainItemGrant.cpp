/*
 * Hands a product to the player according to the type of its definition, trying cards, packs,
 * boosts and deck slots in turn.
 */
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/TextManager.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/DeckSlotDef.h"
#include "game/model/rules/ShopBoostDef.h"
#include "game/model/shop/PackRoll.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/LogPanel.h"
#include "game/view/shop/KDShopBoost.h"
#include "game/view/shop/KDShopPack.h"

namespace brackmoor {

bool Main::addProductByProdId(DefRef<Def> item, bool showMessage) {
    if (item.as<CardDef>()) {
        grantCards({item->getSku()});
        if (showMessage) InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_SHOP_CARD_SUCCESS"));
    } else if (item.as<PackDef>()) {
        // The shop item is built without visuals just to run the same operations that follow a
        // purchase; boosts do likewise.
        make<KDShopPack>(item, KDShopItem::WITHOUT_VISUALS)->performOnBoughtOperations(showMessage);
    } else if (item.as<ShopBoostDef>()) {
        make<KDShopBoost>(item, KDShopItem::WITHOUT_VISUALS)->performOnBoughtOperations(showMessage);
    } else if (const auto slot = item.as<DeckSlotDef>()) {
        InstanceMng::getUserDataMng()->userPurchasedDeck(slot->getIndex(), showMessage);
    } else {
        // Nothing has been granted, and the caller learns it only from this result.
        return false;
    }
    return true;
}

}  // namespace brackmoor
