#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/PackDef.h"

namespace brackmoor {

class RarityDef;

struct PackRarities {
    /// Rarity sku to the number of slots that always give it.
    std::map<std::string, int, std::less<>> rarities;
    /// The other slots, by their number from 1.
    std::map<int, RarityChances> mixedRarities;
};

struct PackInfoRow {
    std::string imageName;
    std::string label;
    /// Gives the label its font; none for the standard one.
    DefRef<RarityDef> rarity;
};

/// The card packs, and what each may hold.
class PacksDefMng : public DefMng<PackDef> {
public:
    using DefMng::DefMng;

    DefList<PackDef> getPacksToShowInShop() const { return filterBy(&PackDef::getShowInShop, true); }

    /// The tables from which the cards of a pack are rolled.
    static PackRarities getPackRaritiesCatalogs(const PackDef& pack);
    /// What the shop lists as the contents of a pack. Compact labels, for tiles, hold only the counts.
    static std::vector<PackInfoRow> getPackInfoRows(const PackDef& pack, bool compact = false);
};

}  // namespace brackmoor
