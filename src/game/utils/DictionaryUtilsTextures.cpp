// The part of DictionaryUtils that frees the textures of cards.

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/rules/FactionDef.h"
#include "game/utils/DictionaryUtils.h"

namespace brackmoor::DictionaryUtils {
namespace {

constexpr bool SMALL = false;
constexpr bool LARGE = true;

// Frees one size of a card's face: its picture and the rarity, faction and tier frames around it.
void removeFace(const CardDef& card, bool xl) {
    for (const std::string& name : {xl ? card.getBGXLImageName() : card.getBGImageName(), card.getFrameRarityBGName(xl),
                                    card.getFactionFrameBGName(xl), card.getCompositeTierFrameName(xl)}) {
        Root::assets()->removeTexture(name);
    }
}

// Keys that are no card are left out, and counts do not matter, since copies of a card share its
// textures.
DefList<CardDef> cardsOf(const CardCatalog& catalog) {
    DefList<CardDef> cards;
    for (const auto& [sku, count] : catalog) {
        if (const auto card = InstanceMng::getCardsDefMng()->getDefBySku(sku)) cards.push_back(card);
    }
    return cards;
}

}  // namespace

void removeCardTextures(const CardDef& card) {
    removeFace(card, SMALL);
    removeFace(card, LARGE);
    Root::assets()->removeTexture(card.getRarityShopSocketBGName());
    // The back is named by the faction, not the card, so other cards of that faction use the same
    // texture.
    if (const auto faction = card.getFactionDef()) Root::assets()->removeTexture(faction->getBackBGName());
}

void removeCardXLTextures(const CardDef& card) {
    removeFace(card, LARGE);
    Root::assets()->removeTexture("back_zoom_" + card.getFactionSku());
}

// Unlike removeCardTextures, leaves the shop sockets and the faction backs loaded.
void disposeCatalogCards(const CardCatalog& catalog) {
    for (const auto card : cardsOf(catalog)) {
        removeFace(*card, SMALL);
        removeFace(*card, LARGE);
    }
}

void disposeCardsImagesFromSkusCatalog(const CardCatalog& catalog) {
    // Freeing the frames here as well would take them from cards that still share them.
    for (const auto card : cardsOf(catalog)) Root::assets()->removeTexture(card->getBGImageName());
}

}  // namespace brackmoor::DictionaryUtils
