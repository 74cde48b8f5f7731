#pragma once

#include <map>

#include "game/model/rules/Def.h"

namespace brackmoor {

/// Rarity sku to percent.
using RarityChances = std::map<std::string, int, std::less<>>;

/// A pack of cards: either a fixed list, or slots that are each rolled by their own chances.
class PackDef : public Def {
public:
    explicit PackDef(const DefReader& reader);

    int getIndex() const { return mIndex; }
    bool getShowInShop() const { return mShowInShop; }
    bool costsGold() const { return mCostsGold; }
    int getGold() const { return mGold; }
    /// The only faction that is rolled; empty for all.
    const std::string& getFactionSku() const { return mFactionSku; }

    /// Slots count from 1; one that the pack does not use has no chances.
    int getSlotsAmount() const { return static_cast<int>(mSlots.size()); }
    RarityChances getRarityChancesByIndex(int slot) const;
    int getChanceByRaritySkuAndIndex(int slot, std::string_view raritySku) const;

    bool areCardsPredefined() const { return !mSpecialCardsArr.empty(); }
    /// The fixed cards as written, which is what opening the pack grants.
    const CardList& getSpecialCardsArr() const { return mSpecialCardsArr; }
    /// The same cards, cut to what a deck may hold.
    const CardCatalog& getSpecialCards() const { return mSpecialCards; }

private:
    int mIndex;
    bool mShowInShop;
    bool mCostsGold;
    int mGold;
    std::string mFactionSku;
    std::vector<RarityChances> mSlots;
    CardList mSpecialCardsArr;
    CardCatalog mSpecialCards;
};

}  // namespace brackmoor
