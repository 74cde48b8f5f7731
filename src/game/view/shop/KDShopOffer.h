#pragma once

#include "game/model/shop/ShopStock.h"
#include "game/view/shop/KDShopItem.h"

namespace brackmoor {

/// A card or a pack on offer, free for as long as the offer lasts. An hourly one counts down by the device's clock.
class KDShopOffer : public KDShopItem {
public:
    static constexpr const char* DAILY_OFFER_ASSET_NAME = "limited_time_offer";
    static constexpr const char* WEEKLY_OFFER_ASSET_NAME = "weekly_offer";

    explicit KDShopOffer(const Offer& offer) : KDShopItem(offer.item), mOffer(offer) {}
    void dispose() override;

    void performOnBoughtOperations(bool announce = true) override;

protected:
    void init() override;
    void onButtonTriggered() override;
    void onImageTouchedPerformOps() override;

private:
    Ref<Component> createTimeBanner();
    void updateCountdown();

    Offer mOffer;
    bool mExpired = false;
    Ref<KDTextfield> mCountdown;
};

}  // namespace brackmoor
