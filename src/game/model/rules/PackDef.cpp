/*
 * Builds a pack from its row and answers which chances a slot has. The number of slot columns read
 * comes from Config, so the config has to be available before a pack is constructed. Slots count
 * from 1 outside and from 0 in the vector, and getRarityChancesByIndex is where the two are
 * matched.
 */
#include "game/model/rules/PackDef.h"

#include "game/config/Config.h"
#include "game/utils/NumberText.h"

namespace brackmoor {
namespace {

std::vector<RarityChances> readSlots(const DefReader& reader) {
    std::vector<RarityChances> slots;
    for (int slot = 1; slot <= Config::getConfig()->getShopMaxCardsPerPack(); ++slot) {
        // Added even when the column lists nothing, so that a slot's position in the vector keeps
        // matching its number.
        RarityChances& chances = slots.emplace_back();
        for (const auto& item : reader.list("chance" + std::to_string(slot))) {
            // The percent is written first; a rarity listed twice keeps its last one.
            const auto [percent, raritySku] = splitPair(item);
            chances[raritySku] = readInteger(percent);
        }
    }
    return slots;
}

}  // namespace

PackDef::PackDef(const DefReader& reader)
    : Def(reader),
      mIndex(reader.integer("index")),
      mShowInShop(reader.flag("showInShop")),
      mCostsGold(reader.flag("costsGold")),
      mGold(reader.integer("gold")),
      mFactionSku(reader.text("factionSku")),
      mSlots(readSlots(reader)),
      mSpecialCardsArr(reader.list("cardsSku")),
      mSpecialCards(reader.cardList("cardsSku")) {}

RarityChances PackDef::getRarityChancesByIndex(int slot) const {
    if (slot < 1 || slot > getSlotsAmount()) return {};
    return mSlots[static_cast<std::size_t>(slot - 1)];
}

int PackDef::getChanceByRaritySkuAndIndex(int slot, std::string_view raritySku) const {
    const RarityChances chances = getRarityChancesByIndex(slot);
    const auto found = chances.find(raritySku);
    return found != chances.end() ? found->second : 0;
}

}  // namespace brackmoor
