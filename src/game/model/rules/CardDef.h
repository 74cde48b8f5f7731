#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

class FactionDef;
class RarityDef;

/// One tier of one card. The tiers of a card are separate records, chained by their upgrade skus.
class CardDef : public Def {
public:
    explicit CardDef(const DefReader& reader);

    const std::string& getFactionSku() const { return mFactionSku; }
    const std::string& getCategorySku() const { return mCategorySku; }
    const std::vector<std::string>& getSubCategorySku() const { return mSubCategorySku; }
    const std::string& getCardRarity() const { return mRaritySku; }
    const std::string& getEdition() const { return mEditionSku; }

    int getTier() const { return mTier; }
    int getDamage() const { return mDamage; }
    int getDefense() const { return mDefense; }
    const std::vector<std::string>& getAbilities() const { return mAbilities; }

    /// Action points that a promotion costs; -1 when the card cannot be promoted.
    int getUpgradeCost() const { return mUpgradeCost; }
    const std::string& getUpgradeSku() const { return mUpgradeSku; }
    const std::string& getPreviousUpgradeSku() const { return mPreviousUpgradeSku; }
    /// Rank of the card in lists that put the best first.
    int getCardValue() const { return mCardValue; }
    int getGoldOnSell() const { return mGoldOnSell; }

    /// None on the top tier.
    DefRef<CardDef> getUpgradeDef() const;
    DefRef<RarityDef> getRarityDef() const;
    /// None until the on-demand definitions have been read.
    DefRef<FactionDef> getFactionDef() const;
    /// Every card counts as a unit until the on-demand definitions have been read.
    int getCategoryIndex() const;
    /// The most copies that a deck may hold; 0 for an unknown rarity.
    int getMaxAmountOndeck() const;

    // Picture names; the part that an unknown rarity or faction would give is left empty.
    std::string getFrameRarityBGName(bool xl = false) const;
    std::string getFactionFrameBGName(bool xl = false) const;
    std::string getRarityShopSocketBGName() const;
    /// A tier of -1 stands for the card's own.
    std::string getCompositeTierFrameName(bool xl = false, int tier = -1) const;

private:
    std::string mFactionSku;
    std::string mCategorySku;
    std::vector<std::string> mSubCategorySku;
    std::string mRaritySku;
    std::string mEditionSku;
    int mTier;
    int mDamage;
    int mDefense;
    std::vector<std::string> mAbilities;
    int mUpgradeCost;
    std::string mUpgradeSku;
    std::string mPreviousUpgradeSku;
    int mCardValue;
    int mGoldOnSell;
};

}  // namespace brackmoor
