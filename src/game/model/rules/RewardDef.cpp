/*
 * Reads a reward's row and looks its pack up by sku at each call, not in the constructor, so
 * building a reward needs no pack definitions.
 */
#include "game/model/rules/RewardDef.h"

#include "game/InstanceMng.h"
#include "game/controller/rules/PacksDefMng.h"

namespace brackmoor {

RewardDef::RewardDef(const DefReader& reader)
    : Def(reader),
      mCardsArr(reader.list("cardsSku")),
      mCardsCatalog(reader.cardList("cardsSku")),
      mGold(reader.integer("gold")),
      mExp(reader.integer("exp")),
      mPackSku(reader.text("packSku")) {}

CardList RewardDef::getPackCardsArr() const {
    const auto pack = getPackDef();
    return pack ? pack->getSpecialCardsArr() : CardList();
}

CardCatalog RewardDef::getPackCards() const {
    const auto pack = getPackDef();
    return pack ? pack->getSpecialCards() : CardCatalog();
}

DefRef<PackDef> RewardDef::getPackDef() const {
    // A reward without a pack gives a null reference here, which both getters turn into an empty
    // collection.
    if (mPackSku.empty()) return {};
    return InstanceMng::getPacksDefMng()->getDefBySku(mPackSku);
}

}  // namespace brackmoor
