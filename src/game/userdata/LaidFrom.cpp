#include "game/userdata/LaidFrom.h"

#include "game/controller/server/JsonFields.h"
#include "game/userdata/Delivered.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

/// The id of the write that the list names at `revision`; empty where it names none.
std::string writeAt(const Json& listed, std::int64_t revision) {
    for (const Json& write : listed.is_array() ? listed : Json::array()) {
        if (!write.is_object() || write.value("revision", Json()) != revision) continue;
        const Json& id = write.value("id", Json());
        if (id.is_string()) return id.get<std::string>();
    }
    return {};
}

/// A record that lacks any counted value, or holds one unreadably, would take that value from the player.
bool isWhole(const Json& held) {
    return held.is_object() && JsonFields::numberOf(held, "gold") && JsonFields::numberOf(held, "exp") &&
           JsonFields::fieldOf(held, "collection").is_string() &&
           JsonFields::fieldOf(held, "currentLevelSku").is_string();
}

}  // namespace

LaidFrom LaidFrom::of(std::int64_t revision, const Json& listed, const Json& profile) {
    Json held = Delivered::heldIn(profile);
    held.erase(KEY);
    return {revision, writeAt(listed, revision), std::move(held)};
}

std::optional<LaidFrom> LaidFrom::in(const Json& profile) {
    const auto record = profile.is_object() ? profile.find(KEY) : profile.end();
    return record != profile.end() ? read(*record) : std::nullopt;
}

Json LaidFrom::toJson() const {
    Json record = named();
    if (!met.is_null()) record["met"] = met;
    return record;
}

Json LaidFrom::named() const {
    return {{"revision", revision}, {"write", write}, {"held", held}};
}

std::optional<LaidFrom> LaidFrom::read(const Json& record) {
    if (!record.is_object()) return std::nullopt;
    const Json& revision = record.value("revision", Json());
    const Json& write = record.value("write", Json());
    const Json& held = record.value("held", Json());
    if (!revision.is_number_integer() || revision.get<std::int64_t>() < 0 || !write.is_string() || !isWhole(held))
        return std::nullopt;
    const Json& met = record.value("met", Json());
    return LaidFrom{revision.get<std::int64_t>(), write.get<std::string>(), held, met.is_object() ? met : Json()};
}

// Both states hold all of the lost history up to their own revision, and each what its device laid on top: measured
// against the earlier, the account holds just what the record's device laid beyond the device's own. A record that the
// device heard of tells of an earlier copy put back, which its own state already holds; one laid over the record that
// it heard of was written by a device that took in what the account held, this one's included.
std::optional<LaidFrom::Meeting> LaidFrom::meet(const LaidFrom& own, const Json& ownListed, const Json& heard,
                                                const Json& account) {
    const auto record = in(account);
    const auto heardRecord = in(heard);
    if (!record || record == heardRecord || (heardRecord && record->met == heardRecord->named()) ||
        !record->mayShareHistoryWith(own, ownListed))
        return std::nullopt;
    const bool isOwnEarlier = own.revision <= record->revision;
    Json base = heard;
    base.update(isOwnEarlier ? own.held : record->held);
    LaidFrom later = isOwnEarlier ? *record : own;
    if (!isOwnEarlier) later.met = record->named();
    return Meeting{std::move(base), std::move(later)};
}

bool LaidFrom::mayShareHistoryWith(const LaidFrom& own, const Json& ownListed) const {
    const std::string theirs = revision == own.revision ? own.write : writeAt(ownListed, revision);
    return write.empty() || theirs.empty() || write == theirs;
}

}  // namespace brackmoor
