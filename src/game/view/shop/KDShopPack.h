#pragma once

#include "game/view/shop/KDShopItem.h"

namespace brackmoor {

/// A pack on the shop's shelf. One with a gold price takes it; any other is free.
class KDShopPack : public KDShopItem {
public:
    using KDShopItem::KDShopItem;

    /// Does nothing at all when the price cannot be paid.
    void performOnBoughtOperations(bool announce = true) override;
    void refreshBuyButtonState() override;
    bool isAffordable() const;

protected:
    void refreshBuyButton() override;

private:
    void pay();
};

}  // namespace brackmoor
