// ServerConnection: what the operators publish, and the records that are written for them.

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Strings.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

using namespace BackendRequests;
using namespace JsonFields;

// Fetches offers, gifts, settings, news and asset ids for the game, and writes records of what
// players do and of errors. Answers are turned into plain structures where the receiver needs
// them, then go to the caller's callback or, for offers and gifts, to the current screen as an
// event. Activity records share a common base and are handed to activity(), whereas an uncaught
// error is sent as a record of its own at once.
constexpr const char* GIFTS = "gifts";

#ifdef NDEBUG
// Goes into the card records as isDebug, so that entries from builds without NDEBUG can be told
// from the rest.
constexpr bool IS_DEBUG_BUILD = false;
#else
constexpr bool IS_DEBUG_BUILD = true;
#endif

// With no current screen the event is dropped, not kept for the next one. Receivers must cast the
// data to the exact type put in: OfferRecords for offers, a vector of GiftRecord for gifts.
void tellScreen(std::string_view event, std::any data) {
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->dispatchEventWith(event, true, std::move(data));
}

// Passes on the first record alone, which is why the searches that use it ask for FIRST_ONLY. An
// empty answer goes to onNone, so front() is not called on an empty list.
OnResult withFirst(const OnResult& onRecord, const Callback<>& onNone = {}) {
    return [onRecord = onRecord.retained(), onNone = onNone.retained()](const Json& records) {
        records.empty() ? onNone() : onRecord(records.front());
    };
}

// A start time that is missing or not a number stays empty, which keeps such an offer apart from
// one whose start is 0.
OfferRecord toOffer(const Json& record) {
    return {.sku = textOf(record, "sku"),
            .type = intOf(record, "type"),
            .startTime = numberOf(record, "startTime") ? std::optional(intOf(record, "startTime")) : std::nullopt,
            .duration = intOf(record, "duration")};
}

// The event name is held as a view until the answer comes, so it must be a constant and not a
// temporary string. The server's time travels with the offers, and an empty answer raises no
// event.
OnResult announceOffers(std::string_view event, const Date& serverTime) {
    return [event, serverTime](const Json& records) {
        OfferRecords found{.offers = {}, .serverTimeMs = serverTime.getTime()};
        for (const Json& record : records) found.offers.push_back(toOffer(record));
        if (!found.offers.empty()) tellScreen(event, found);
    };
}

void announceGifts(const Json& record) {
    std::vector<GiftRecord> gifts;
    // One record can hold several gifts; they are announced together in a single event, or not at
    // all if there are none.
    for (const Json& entry : GiftClaims::giftsOf(record)) {
        gifts.push_back({textOf(entry, "sku"), intOf(entry, "type"), intOf(entry, "amount")});
    }
    if (!gifts.empty()) tellScreen(ServerConnection::GIFTS_RECEIVED, gifts);
}

// pvpAvailable is accepted both as a JSON true and as text. The text "true" is not equal to the
// JSON value, so it takes the second test, through stringToBoolean.
GameInfo toGameInfo(const Json& record) {
    return {.version = textOf(record, "v"),
            .updateRequired = isSet(record, "updateRequired"),
            .pvpAvailable =
                fieldOf(record, "pvpAvailable") == true || Utils::stringToBoolean(textOf(record, "pvpAvailable")),
            .pvpUnavailableReason = textOf(record, "pvpUnavailableReason"),
            .pvpTurnTime = intOf(record, "pvpTurnTime"),
            .pvpOpponentWaitingTime = intOf(record, "pvpOpponentWaitingTime")};
}

Json activityRecord(const Date& time, const Json& fields) {
    Json record = stampedRecord("appVersion");
    record["currTime"] = time.toString();
    record["currTimeMS"] = time.getTime();
    record["deviceInfo"] = Runtime::getDevice().getVersionText();
    // Merged last, so a key in fields replaces a common one of the same name.
    record.update(fields);
    return record;
}

/// The records of cards gained and given up also say how far the player has come.
Json cardActivityRecord(const Date& time, const Json& fields) {
    // The level and the debug mark are set after the caller's fields and therefore win over them.
    // The level is the one held when the record is made, not when it is sent.
    Json record = activityRecord(time, fields);
    record["level"] = InstanceMng::getUserDataMng()->getOwnerUserData()->getCurrentLevelSku();
    record["isDebug"] = IS_DEBUG_BUILD;
    return record;
}

}  // namespace

// Offers and gifts

void ServerConnection::getWeeklyOffersBackend(const Date& serverTime) {
    searchAllRecords("getWeeklyOffersBackend", "weeklyOffers", {.limit = PAGE_SIZE},
                     announceOffers(WEEKLY_OFFERS_RECEIVED, serverTime));
}

void ServerConnection::getHourlyOffersBackend(const Date& serverTime) {
    // Sorted by ascending start, and the order is kept on the way to the screen, so the earliest
    // offer comes first.
    searchAllRecords("getHourlyOffersBackend", "hourlyOffers", {.sort = "{'startTime':1}", .limit = PAGE_SIZE},
                     announceOffers(HOURLY_OFFERS_RECEIVED, serverTime));
}

void ServerConnection::getGifts() {
    searchRecords("getGifts", GIFTS, {.limit = FIRST_ONLY}, withFirst(&announceGifts));
}

void ServerConnection::useGift(const std::string& sku, const Callback<>& onTaken) {
    giftClaims().claim(sku, onTaken);
}

// The game itself

void ServerConnection::getGameInfo(const Callback<const GameInfo&>& onInfo, const Callback<>& onMissing) {
    const auto onRecord = [this, onInfo = onInfo.retained()](const Json& record) {
        // Stored before onInfo runs, so the callback already sees the new setting.
        mSocialPopusEnabled = isSet(record, "socialPopupsEnabled");
        onInfo(toGameInfo(record));
    };
    // Mobile platforms each have a record under their id in lower case; everything else shares the
    // "browser" one.
    const std::string platform = Utils::isMobile() ? toLowerCase(getPlatformId()) : "browser";
    searchRecords("getGameInfo", "gameInfo", {.query = {{"platform", platform}}, .limit = FIRST_ONLY},
                  withFirst({this, onRecord}, onMissing));
}

void ServerConnection::getServerPvPConfig(const Callback<const PvPServerConfig&>& onConfig) {
    const auto onRecord = [onConfig = onConfig.retained()](const Json& record) {
        // A number that is missing counts as 0, so an incomplete record still yields a full
        // configuration.
        const auto number = [&](std::string_view key) { return JsonFields::numberOf(record, key).value_or(0); };
        // Filled by position: the order of these values must follow the order of the fields in
        // PvPServerConfig.
        onConfig({number("defaultELOOffset"), number("eloIncreaseOffset"), number("eloMaxOffset"),
                  number("eloIncreaseTimeRange"), isSet(record, "showMatchesStats")});
    };
    searchRecords("getServerPvPConfig", "config", {.limit = FIRST_ONLY}, withFirst(onRecord));
}

void ServerConnection::getGameNews(const Callback<const Json&>& onNews) {
    searchRecords("getGameNews", "news", {.query = {{"platform", getPlatformId()}}, .limit = FIRST_ONLY},
                  withFirst(onNews));
}

void ServerConnection::getAssetsIdForCurrentVersion(const Callback<const std::string&>& onId) {
    // There are three outcomes. No record for this app version shows a message, a record with an
    // entry for the texture set in use hands over its id, and a record without that entry does
    // nothing, so onId may not be called.
    const OnResult onFound = [onId = onId.retained()](const Json& records) {
        const std::string textureSet = Layout::getTexturesDownloadedId();
        if (records.empty()) {
            InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_GEN_LATEST_VERSION"), true);
        } else if (records.front().contains(textureSet)) {
            onId(textOf(records.front(), textureSet));
        }
    };
    searchRecords("getAssetsIdForCurrentVersion", "assetsVersions",
                  {.query = {{"v", Utils::getAppVersion()}}, .limit = FIRST_ONLY}, onFound);
}

// Activity

void ServerConnection::addUserAction(const std::string& category, const std::string& action,
                                     const KDTracker::ActionData& data, const Date& time) {
    const Json fields = {{"category", category}, {"action", action}, {"data", KDTracker::formatActionData(data)}};
    activity().add("userActions", activityRecord(time, fields));
}

void ServerConnection::addCardsDeletedInstance(const std::string& cards, int goldReceived, int cardsAmount,
                                               const Date& time) {
    const Json fields = {{"cardsDeleted", cards}, {"goldReceived", goldReceived}, {"cardsAmount", cardsAmount}};
    activity().add("cardsDeleted", cardActivityRecord(time, fields));
}

void ServerConnection::addPackPurchasedInstance(const std::string& packSku, int goldCost, const std::string& cards,
                                                const Date& time, bool isDailyPack) {
    // isDailyPack is stored as text, unlike isDebug, which is a JSON boolean. Queries on these
    // records have to compare each in its own type.
    const Json fields = {{"packSku", packSku},
                         {"goldCost", goldCost},
                         {"cards", cards},
                         {"isDailyPack", isDailyPack ? "true" : "false"}};
    activity().add("goldPacksPurchased", cardActivityRecord(time, fields));
}

void ServerConnection::createUncaughtErrInstance(const ErrorReport& report) {
    // A report made while offline is dropped here, not queued.
    if (!isOnline()) return;
    Json record = stampedRecord();
    // Both times come from the report, so they tell when the error happened and not when it was
    // sent. An error id of 0 is written as empty text, while 1009 becomes "1009"; online is "true"
    // or empty.
    record.update({{"currentTimeMS", report.timeMS},
                   {"currentDate", Date(report.timeMS).toString()},
                   {"errId", report.errId == 0 ? "" : std::to_string(report.errId)},
                   {"errStackTrace", report.stackTrace},
                   {"screen", report.screenName},
                   {"online", report.online ? "true" : ""}});
    createRecord("createUncaughtErrInstance", "uncaughtErrors", record);
}

}  // namespace brackmoor
