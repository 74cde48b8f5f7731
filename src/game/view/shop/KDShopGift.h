#pragma once

#include "game/view/shop/KDShopItem.h"

namespace brackmoor {

/// Some units of a gift that the backend holds. Its button asks the shop to redeem one; the grant follows when the
/// backend has taken that unit off.
class KDShopGift : public KDShopItem {
public:
    using KDShopItem::KDShopItem;

    int getAmount() const { return mAmount; }
    void setAmount(int amount);

protected:
    void refreshBuyButton() override;
    void onButtonTriggered() override;

private:
    int mAmount = 0;
};

/// A gifted pack, free whatever the pack's own price.
class KDShopPackGift : public KDShopGift {
public:
    using KDShopGift::KDShopGift;
    void performOnBoughtOperations(bool announce = true) override;
};

/// A gifted card.
class KDShopCardGift : public KDShopGift {
public:
    using KDShopGift::KDShopGift;
    void performOnBoughtOperations(bool announce = true) override;
};

}  // namespace brackmoor
