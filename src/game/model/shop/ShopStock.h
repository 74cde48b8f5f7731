#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "game/controller/server/ServerRecords.h"
#include "game/model/rules/DefRef.h"

namespace brackmoor {

class Def;

/// The card or pack that an offer or a gift names; none for an unknown type or sku.
DefRef<Def> findShopItemDef(int type, std::string_view sku);

enum class OfferType { Hourly, Weekly };

struct Offer {
    OfferType offerType;
    DefRef<Def> item;
    std::int64_t endTimeMs;  ///< of an hourly offer
};

/// Picks what the shop shows from the operators' offers: at most one card and one pack, for the hour and for the week.
class OfferBoard {
public:
    /// Of several offers of one type the last counts.
    void addWeekly(const OfferRecords& records);
    /// Keeps those that run in the server's present hour, as the device's time zone reads it.
    void addHourly(const OfferRecords& records);

    /// Offers are shown only when there are some of both kinds.
    bool isReady() const { return !mHourly.empty() && !mWeekly.empty(); }
    /// The hourly ones first, cards before packs, without those that name nothing.
    std::vector<Offer> getOffers() const;

private:
    // By the record's type.
    std::map<int, Offer> mHourly;
    std::map<int, Offer> mWeekly;
};

}  // namespace brackmoor
