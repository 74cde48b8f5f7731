/*
 * Turns match records and their players into JSON and back, and answers whether a record may be
 * joined or holds a new round. Reading goes through PeerJson, and a field that is left out becomes
 * an empty text, no value or 0, depending on the field. Writing leaves out optional values that
 * are not set, which reading takes back as not set.
 */
#include "game/model/pvp/MatchRecord.h"

#include <nlohmann/json.hpp>

#include "game/model/pvp/PeerJson.h"
#include "game/utils/Utils.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

constexpr const char* ACCEPTED = "OK";

std::string readText(const Json& json, const char* key) {
    return PeerJson::text(json, key).value_or("");
}

template <class Record>
std::optional<Record> readRecord(const Json& json, const char* key) {
    if (!PeerJson::hasObject(json, key)) return std::nullopt;
    return Record::fromJson(PeerJson::object(json, key));
}

// Handles nested records, which have a toJson of their own, as well as plain values. An optional
// text that is set but empty is still written, unlike a plain string in the overload below.
template <class T>
void writeIfSet(Json& json, const char* key, const std::optional<T>& value) {
    if (!value) return;
    if constexpr (requires { value->toJson(); }) {
        json[key] = value->toJson();
    } else {
        json[key] = *value;
    }
}

void writeIfSet(Json& json, const char* key, const std::string& text) {
    if (!text.empty()) json[key] = text;
}

const char* getPlatformName() {
    if (Utils::isIOS()) return "iOS";
    return Utils::isAndroid() ? "Android" : "";
}

}  // namespace

MatchPlayer MatchPlayer::onThisDevice(std::string uid, std::string nick, int elo, std::optional<std::string> extId) {
    // `isFBFriend` and `accepted` keep their default of false, so a player made here has not
    // accepted a match yet.
    return {.uid = std::move(uid),
            .nick = std::move(nick),
            .elo = elo,
            .os = std::string(Runtime::getDevice().getOS()),
            .platform = getPlatformName(),
            .version = Utils::getAppVersion(),
            .extId = std::move(extId)};
}

MatchPlayer MatchPlayer::fromJson(const Json& json) {
    // Only the exact status "OK" counts as accepted; a missing status reads as an empty text and
    // so as not accepted.
    return {.uid = readText(json, "uid"),
            .nick = readText(json, "nick"),
            .elo = PeerJson::integer(json, "elo"),
            .os = PeerJson::text(json, "os"),
            .platform = PeerJson::text(json, "platform"),
            .version = PeerJson::text(json, "v"),
            .extId = PeerJson::text(json, "extId"),
            .isFBFriend = PeerJson::flag(json, "isFBFriend"),
            .accepted = readText(json, "status") == ACCEPTED};
}

Json MatchPlayer::toJson() const {
    Json json = {{"uid", uid}, {"nick", nick}};
    writeIfSet(json, "elo", elo);
    writeIfSet(json, "os", os);
    writeIfSet(json, "platform", platform);
    writeIfSet(json, "v", version);
    writeIfSet(json, "extId", extId);
    if (isFBFriend) json["isFBFriend"] = true;
    if (accepted) json["status"] = ACCEPTED;
    return json;
}

MatchRecord MatchRecord::fromJson(const Json& json) {
    // A missing turn id stays none instead of turning into 0 like the ratings, because
    // isNewRoundFor could take 0 for a real round.
    return {.id = readText(json, "_id"),
            .u1 = readRecord<MatchPlayer>(json, "u1"),
            .u2 = readRecord<MatchPlayer>(json, "u2"),
            .status = readText(json, "status"),
            .action = readText(json, "a"),
            .writerUid = readText(json, "ua"),
            .elo = PeerJson::integer(json, "elo").value_or(0),
            .eloOffset = PeerJson::integer(json, "eloOffset").value_or(0),
            .matchType = readText(json, "matchType"),
            .turnId = PeerJson::integer(json, "turnId"),
            .currentTimeMS = PeerJson::bigInteger(json, "currentTimeMS").value_or(0),
            .currentDate = readText(json, "currentDate"),
            .battleData = readRecord<TurnRecord>(json, "battleData")};
}

Json MatchRecord::toJson() const {
    // These five keys are written even when empty or 0; the ones below appear only when they hold
    // something.
    Json json = {{"status", status},
                 {"elo", elo},
                 {"eloOffset", eloOffset},
                 {"currentTimeMS", currentTimeMS},
                 {"currentDate", currentDate}};
    writeIfSet(json, "_id", id);
    writeIfSet(json, "u1", u1);
    writeIfSet(json, "u2", u2);
    writeIfSet(json, "a", action);
    writeIfSet(json, "ua", writerUid);
    writeIfSet(json, "matchType", matchType);
    writeIfSet(json, "turnId", turnId);
    writeIfSet(json, "battleData", battleData);
    return json;
}

bool MatchRecord::canBeJoinedBy(std::string_view uid, int rating) const {
    // Both ends of the window count: with an `elo` of 1200 and an offset of 50, ratings from 1150
    // to 1250 may join. The subtraction is done in 64 bits, so extreme ratings in a peer's record
    // can't overflow it.
    return status == STATUS_READY && u1 && u1->uid != uid && std::abs(std::int64_t{rating} - elo) <= eloOffset;
}

bool MatchRecord::isNewRoundFor(std::string_view uid, int readerTurnId) const {
    // The writer test skips the reader's own round, and a missing turn id equals no number, so it
    // fails too. For a reader at 4 only 5 fits; once that reader has moved on to 6, the same
    // record read again gives false.
    return action == ACTION_UPDATE_ROUND && writerUid != uid && turnId == readerTurnId + 1;
}

}  // namespace brackmoor
