#pragma once

#include "game/view/shop/KDShopItem.h"

namespace brackmoor {

/// A shop boost. The lives and map-unlock popups run its grant without visuals.
class KDShopBoost : public KDShopItem {
public:
    using KDShopItem::KDShopItem;

    /// Adds one of the boost, and runs it if it is one that acts at once.
    void performOnBoughtOperations(bool announce = true) override;
    /// False for a boost that can be owned only once, and is.
    bool isBoostPurchaseable() const;

protected:
    void refreshBuyButton() override { setBuyButtonEnabled(isBoostPurchaseable()); }
    void onImageTouchedPerformOps() override;
};

}  // namespace brackmoor
