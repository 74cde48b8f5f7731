#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

class PackDef;

/// What the first win of a level grants.
class RewardDef : public Def {
public:
    explicit RewardDef(const DefReader& reader);

    /// The "sku:count" items as written, which is what a win grants.
    const std::vector<std::string>& getCardsArr() const { return mCardsArr; }
    /// The same cards, cut to what a deck may hold.
    const CardCatalog& getCards() const { return mCardsCatalog; }
    int getGold() const { return mGold; }
    int getExp() const { return mExp; }
    const std::string& getPackSku() const { return mPackSku; }

    // The fixed cards of the reward's pack; empty without one.
    CardList getPackCardsArr() const;
    CardCatalog getPackCards() const;

private:
    DefRef<PackDef> getPackDef() const;

    std::vector<std::string> mCardsArr;
    CardCatalog mCardsCatalog;
    int mGold;
    int mExp;
    std::string mPackSku;
};

}  // namespace brackmoor
