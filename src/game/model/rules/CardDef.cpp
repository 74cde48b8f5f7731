/*
 * Loads a card's fields and resolves the skus among them through the managers of InstanceMng at
 * each call, so nothing looked up is kept in the card. The upgrade and rarity lookups need their
 * managers to be in place, while faction and category cope without theirs. Picture names build on
 * these lookups and shrink to empty parts when one finds nothing.
 */
#include "game/model/rules/CardDef.h"

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/controller/rules/FactionsDefMng.h"
#include "game/controller/rules/RaritiesDefMng.h"

namespace brackmoor {
namespace {

// Takes the base type so that rarities and factions share it.
std::string frameOf(DefRef<Def> def, bool xl) {
    if (!def) return {};
    return xl ? def->getBGXLImageName() : def->getBGImageName();
}

}  // namespace

CardDef::CardDef(const DefReader& reader)
    : Def(reader),
      mFactionSku(reader.text("factionSku")),
      mCategorySku(reader.text("categorySku")),
      mSubCategorySku(reader.list("subCategorySku")),
      mRaritySku(reader.text("raritySku")),
      mEditionSku(reader.text("editionSku")),
      mTier(reader.integer("tier", 1)),
      mDamage(reader.integer("damage")),
      mDefense(reader.integer("defense")),
      mAbilities(reader.list("abilitiesSku")),
      mUpgradeCost(reader.integer("upgradeCost")),
      mUpgradeSku(reader.text("upgradeSku")),
      mPreviousUpgradeSku(reader.text("previousUpgradeSku")),
      mCardValue(reader.integer("cardValue")),
      mGoldOnSell(reader.integer("goldOnSell")) {}

DefRef<CardDef> CardDef::getUpgradeDef() const {
    // The top tier has no upgrade sku, so the manager is not asked.
    if (mUpgradeSku.empty()) return {};
    return InstanceMng::getCardsDefMng()->getDefBySku(mUpgradeSku);
}

DefRef<RarityDef> CardDef::getRarityDef() const {
    return InstanceMng::getRaritiesDefMng()->getDefBySku(mRaritySku);
}

DefRef<FactionDef> CardDef::getFactionDef() const {
    const auto factions = InstanceMng::getFactionsDefMng();
    return factions ? factions->getDefBySku(mFactionSku) : DefRef<FactionDef>();
}

int CardDef::getCategoryIndex() const {
    const auto categories = InstanceMng::getCategoriesDefMng();
    const auto category = categories ? categories->getDefBySku(mCategorySku) : DefRef<CategoryDef>();
    // A category sku that the manager does not know also counts as a unit.
    return category ? category->getIndex() : CategoriesDefMng::CATEGORY_UNITS;
}

int CardDef::getMaxAmountOndeck() const {
    const auto rarity = getRarityDef();
    return rarity ? rarity->getMaxAmountPerDeck() : 0;
}

std::string CardDef::getFrameRarityBGName(bool xl) const {
    return frameOf(getRarityDef(), xl);
}

std::string CardDef::getFactionFrameBGName(bool xl) const {
    return frameOf(getFactionDef(), xl);
}

std::string CardDef::getRarityShopSocketBGName() const {
    const auto rarity = getRarityDef();
    return rarity ? rarity->getBGShopSocket() : std::string();
}

std::string CardDef::getCompositeTierFrameName(bool xl, int tier) const {
    // The rarity name is the normal one even for `xl`; the size shows only in the suffix at the
    // end. Tier 2 of a rarity whose picture is "frame" gives "frame_tier_02", and an unknown
    // rarity gives "_tier_02".
    return fmt::format("{}_tier_{:02}{}", getFrameRarityBGName(), tier == -1 ? mTier : tier,
                       xl ? Constants::XL_PREFIX_NAME : "");
}

}  // namespace brackmoor
