/*
 * Adds units to an account's gifts record, or works out that record with one unit fewer. Adding
 * writes to storage at once, making the record on the first gift. Taking touches no storage and
 * leaves the write to its caller.
 */
#include "server/backend/Gifts.h"

#include <algorithm>

#include "server/backend/Goods.h"
#include "server/base/Refusal.h"

namespace brackmoor::server::gifts {
namespace {

constexpr auto COLLECTION = "gifts";

// Works on its own copy, so each try starts from the stored list. Amounts 2 and 1 become 1 and 1
// at index 0, but just 2 at index 1, where the used-up entry goes.
Json lessOneUnit(Json list, std::size_t index) {
    const int left = list[index].at("amount").get<int>() - 1;
    list[index]["amount"] = left;
    if (left <= 0) list.erase(index);
    return list;
}

}  // namespace

Json give(Storage& storage, const Json& account, const std::string& sku, int amount) {
    auto record = storage.findFirst(COLLECTION, {{"uid", account.at("_id")}});
    if (!record) {
        record = storage.insert(
            COLLECTION,
            {{"uid", account.at("_id")}, {"nick", textAt(account, "profile.playerName")}, {"gifts", Json::array()}});
    }

    Json& list = record->at("gifts");
    auto entry = std::find_if(list.begin(), list.end(), [&](const Json& gift) { return gift.at("sku") == sku; });
    if (entry == list.end()) entry = list.insert(list.end(), describeGoods(sku));
    (*entry)["amount"] = entry->value("amount", 0) + amount;
    storage.update(COLLECTION, *record);
    return *record;
}

Json takeOneUnit(const Json& stored, const Json& remaining, const std::optional<std::string>& claim) {
    const Json claims = stored.contains("claims") && stored["claims"].is_array() ? stored["claims"] : Json::array();
    // Checked before the lists are compared: once 2 has become 1, a repeat still asking for 1
    // would match no try and be refused.
    if (claim && std::ranges::find(claims, Json(*claim)) != claims.end()) return stored;

    const Json& list = stored.at("gifts");
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (Json expected = lessOneUnit(list, index); expected == remaining) {
            Json taken = stored;
            taken["gifts"] = std::move(expected);
            if (claim) {
                Json& kept = taken["claims"] = claims;
                kept.push_back(*claim);
                // New keys go to the end, so the 65th drops the oldest.
                if (kept.size() > CLAIMS_KEPT) kept.erase(kept.begin());
            }
            return taken;
        }
    }
    throw Refusal(Status::Conflict, "the list must be the stored one less one unit");
}

}  // namespace brackmoor::server::gifts
