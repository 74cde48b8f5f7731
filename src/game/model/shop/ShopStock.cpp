/*
 * Resolves the operators' offer records to definitions and keeps them by type, hourly and weekly
 * apart. Both add methods write into maps that are not cleared, so a later record replaces an
 * earlier one of its type, also across calls. getOffers then flattens the two maps into one list.
 */
#include "game/model/shop/ShopStock.h"

#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/model/rules/CardDef.h"
#include "game/utils/TimerUtil.h"
#include "platform/runtime/Date.h"

namespace brackmoor {

DefRef<Def> findShopItemDef(int type, std::string_view sku) {
    if (type == SHOP_RECORD_CARD) return InstanceMng::getCardsDefMng()->getDefBySku(sku);
    if (type == SHOP_RECORD_PACK) return InstanceMng::getPacksDefMng()->getDefBySku(sku);
    return {};
}

void OfferBoard::addWeekly(const OfferRecords& records) {
    for (const OfferRecord& record : records.offers) {
        if (record.sku.empty()) continue;
        mWeekly[record.type] = {OfferType::Weekly, findShopItemDef(record.type, record.sku), 0};
    }
}

void OfferBoard::addHourly(const OfferRecords& records) {
    const Date now(records.serverTimeMs);
    const int hour = now.getHours();
    // End times count from the start of the hour, so the minutes already gone do not push them
    // back.
    const Date topOfTheHour = Date::fromLocal(now.getYear(), now.getMonth(), now.getDay(), hour);
    for (const OfferRecord& record : records.offers) {
        if (!record.startTime || *record.startTime > hour) continue;
        // An offer that starts at 14 and lasts 3 hours has 14 + 3 - 15 = 2 hours left at 15:20,
        // and so ends at 17:00. At 17 nothing is left and it is skipped.
        const std::int64_t hoursLeft = std::int64_t{*record.startTime} + record.duration - hour;
        if (hoursLeft <= 0) continue;
        mHourly[record.type] = {OfferType::Hourly, findShopItemDef(record.type, record.sku),
                                topOfTheHour.getTime() + hoursLeft * TimerUtil::HOUR_TO_MS};
    }
}

std::vector<Offer> OfferBoard::getOffers() const {
    std::vector<Offer> offers;
    for (const auto* catalog : {&mHourly, &mWeekly}) {
        for (const auto& [type, offer] : *catalog) {
            // Records whose type or sku was not found are stored too, with a null item, and are
            // filtered out here.
            if (offer.item) offers.push_back(offer);
        }
    }
    return offers;
}

}  // namespace brackmoor
