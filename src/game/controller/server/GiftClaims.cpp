/*
 * Takes units of gifts from the player's gifts record on the server and grants each one when its
 * claim is settled. A claim is saved, then pursued: the record is read, and the claim is either
 * found carried out or sent with a list that is one unit shorter. Success and a missing gift both
 * end in settle, while a failure leaves the claim waiting for the next resume. The key ties
 * together the saved entry, the caller's callback and the request under way.
 */
#include "game/controller/server/GiftClaims.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/shop/PackRoll.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using namespace BackendRequests;
using namespace JsonFields;

constexpr const char* GIFTS = "gifts";

// The record lists the keys of the claims carried out, so finding this key there means that its
// unit has been taken already.
bool wasCarriedOut(const Json& record, const std::string& key) {
    const Json& claims = fieldOf(record, "claims");
    return claims.is_array() && std::ranges::find(claims, Json(key)) != claims.end();
}

/// The entry of the first unit of the gift, or the end.
Json::iterator firstUnit(Json& gifts, const std::string& sku) {
    return std::find_if(gifts.begin(), gifts.end(),
                        [&](const Json& gift) { return textOf(gift, "sku") == sku && intOf(gift, "amount") > 0; });
}

void tell(std::string_view textId) {
    if (const auto log = InstanceMng::getLogPanel()) log->setLogText(TextManager::getText(textId));
}

/// A unit whose claim outlived the shop that asked for it: the card joins the collection, the pack is opened there and
/// then, without its show.
void grantOutsideTheShop(int type, const std::string& sku) {
    if (type == SHOP_RECORD_CARD) {
        grantCards({sku});
        return tell("TID_CARD_RECEIVED");
    }
    const auto pack = InstanceMng::getPacksDefMng()->getDefBySku(sku);
    if (!pack) return;
    const PackRoll cards = rollPack(*pack, pack->getFactionSku());
    grantCards(cards);
    recordPackOpening(*pack, 0, join(cards, ","), /*isDailyPack=*/false);
    tell("TID_PACK_RECEIVED");
}

// The type is not asked for, since a claim gets it only at its first successful read.
bool isWholeClaim(const Json& entry) {
    return !textOf(entry, "key").empty() && !textOf(entry, "sku").empty() && !textOf(entry, "account").empty();
}

}  // namespace

Json GiftClaims::giftsOf(const Json& record) {
    const Json& list = fieldOf(record, "gifts");
    return list.is_array() ? list : Json::array();
}

GiftClaims::GiftClaims(std::filesystem::path file) : mFile(std::move(file)), mWaiting(mFile.read(&isWholeClaim)) {}

void GiftClaims::dispose() {
    Timers::clear(mRetry);
    mRetry = 0;
    mGrants.clear();
}

void GiftClaims::claim(const std::string& sku, const Callback<>& onTaken) {
    const std::string key = WaitingFile::newKey();
    mWaiting.push_back({{"key", key}, {"account", ServerConnection::getAccountId()}, {"sku", sku}});
    mGrants.emplace(key, onTaken.retained());
    // Saved before the first request, so a run that ends at any point after this leaves the claim
    // to the next one. The callback is kept in memory only.
    save();
    pursue(key);
}

void GiftClaims::resume() {
    if (mRetry != 0) return;
    // Loops over a copy, because pursuing a claim can end in settle, which erases from the list.
    for (const Json& waiting : Json(mWaiting)) pursue(textOf(waiting, "key"));
}

// Each try reads the gifts first: a claim found carried out is granted, and otherwise it is sent for the list as it is
// now, so that a gift given meanwhile does not make it stale.
void GiftClaims::pursue(const std::string& key) {
    const auto waiting = find(key);
    // A claim that is under way is not started twice. One made for another account stays in the
    // list untouched until that account is logged in.
    if (waiting == mWaiting.end() || mUnderWay.contains(key) || !ServerConnection::isOnline() ||
        textOf(*waiting, "account") != ServerConnection::getAccountId()) {
        return;
    }
    mUnderWay.insert(key);
    searchRecords("getGifts", GIFTS, {.limit = FIRST_ONLY}, {this, &GiftClaims::onRead, key},
                  {this, &GiftClaims::onFailure, key});
}

void GiftClaims::onRead(const std::string& key, const Json& records) {
    const auto waiting = find(key);
    if (waiting == mWaiting.end()) return void(mUnderWay.erase(key));
    if (records.empty()) {
        // Only a claim made in this run has a callback here, so the player hears of the error for
        // a fresh tap and not for an old claim.
        if (mGrants.contains(key)) tell("TID_GIFT_ERROR");
        return settle(key, false);
    }
    const Json& stored = records.front();
    if (wasCarriedOut(stored, key)) return settle(key, true);

    Json gifts = giftsOf(stored);
    const auto unit = firstUnit(gifts, textOf(*waiting, "sku"));
    if (unit == gifts.end()) return settle(key, false);
    // The type is noted before the unit is taken: if it was the last one, the gift is gone from
    // the list, and a later run could no longer read there whether it was a card or a pack.
    if (!waiting->contains("type")) {
        (*waiting)["type"] = intOf(*unit, "type");
        save();
    }
    // An amount of 3 is sent back as 2; an amount of 1 leaves 0, and the whole entry is removed.
    const int left = intOf(*unit, "amount") - 1;
    (*unit)["amount"] = left;
    if (left == 0) gifts.erase(unit);

    Json record = {{"gifts", gifts}, {"claim", key}};
    // Replacing drops the fields that are not sent, so these are carried over from the stored
    // record.
    for (const char* field : {"_id", "nick", "uid"}) record[field] = fieldOf(stored, field);
    replaceRecord("updateGiftsAmount", GIFTS, record, {this, [this, key](const Json&) { settle(key, true); }},
                  {this, &GiftClaims::onFailure, key});
}

// One pause covers every claim that failed meanwhile.
void GiftClaims::onFailure(const std::string& key) {
    mUnderWay.erase(key);
    if (mRetry != 0 || !ServerConnection::isOnline()) return;
    // The pauses run 1.5, 3, 6, 12, 24 and 48 seconds, then stay at 60. Any settled claim starts
    // them over.
    mPauseMs = mPauseMs == 0 ? FIRST_PAUSE_MS : std::min(2 * mPauseMs, LONGEST_PAUSE_MS);
    mRetry = Timers::setTimeout(mPauseMs, {this, [this] {
                                               mRetry = 0;
                                               resume();
                                           }});
}

void GiftClaims::settle(const std::string& key, bool taken) {
    mUnderWay.erase(key);
    mPauseMs = 0;
    const auto entry = find(key);
    if (entry == mWaiting.end()) return;
    // Copied out first, since erasing the entry invalidates the iterator.
    const int type = intOf(*entry, "type");
    const std::string sku = textOf(*entry, "sku");
    mWaiting.erase(entry);
    // The entry leaves the file before the unit is granted, so the next run does not grant it
    // again.
    save();
    const auto grant = mGrants.extract(key);
    if (!taken) return;
    // There is no callback when the claim comes from an earlier run or dispose has cleared the
    // grants; the saved type and sku then say what to give.
    grant ? grant.mapped()() : grantOutsideTheShop(type, sku);
}

Json::iterator GiftClaims::find(const std::string& key) {
    return std::ranges::find_if(mWaiting, [&](const Json& waiting) { return textOf(waiting, "key") == key; });
}

void GiftClaims::save() const {
    mFile.write(mWaiting);
}

}  // namespace brackmoor
