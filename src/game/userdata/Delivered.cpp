/*
 * Turns the record into JSON text and back, and works out which profile an account was built on.
 * Of the stored writes, parse() keeps only those with a string id and an object under held, so
 * that builtOn() can read both without checking.
 */
#include "game/userdata/Delivered.h"

#include <array>
#include <string_view>

#include "game/userdata/LaidFrom.h"
#include "platform/backend/Backend.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 5> COUNTED = {"gold", "exp", "collection", "currentLevelSku", LaidFrom::KEY};

}  // namespace

Delivered Delivered::parse(const std::string& text) {
    // Malformed text yields a discarded value instead of an exception; that is no object, so an
    // empty record is returned.
    const Json record = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    Delivered delivered;
    if (!record.is_object()) return delivered;
    delivered.accountId = record.value("accountId", "");
    const Json& revision = record.value("revision", Json());
    // A missing or non-integer revision becomes -1, which builtOn() passes on as no revision
    // heard.
    delivered.revision = revision.is_number_integer() ? revision.get<std::int64_t>() : -1;
    if (const auto held = record.find("held"); held != record.end() && held->is_object()) delivered.held = *held;
    if (const auto listed = record.find("listed"); listed != record.end() && listed->is_array())
        delivered.listed = *listed;
    if (const auto laidFrom = record.find("laidFrom"); laidFrom != record.end() && laidFrom->is_object())
        delivered.laidFrom = *laidFrom;
    if (const auto writes = record.find("writes"); writes != record.end() && writes->is_array()) {
        for (const Json& write : *writes) {
            if (write.is_object() && write.value("id", Json()).is_string() && write.value("held", Json()).is_object())
                delivered.writes.push_back(write);
        }
    }
    return delivered;
}

std::string Delivered::toText() const {
    return Json({{"accountId", accountId},
                 {"revision", revision},
                 {"held", held},
                 {"writes", writes},
                 {"listed", listed},
                 {"laidFrom", laidFrom}})
        .dump();
}

Json Delivered::heldIn(const Json& profile) {
    Json held = Json::object();
    for (const std::string_view key : COUNTED) {
        // A key that the profile lacks is left out, not stored as null.
        if (const auto found = profile.find(key); found != profile.end()) held[std::string(key)] = *found;
    }
    return held;
}

std::optional<Json> Delivered::builtOn(std::int64_t accountRevision, const Json& accountListed) const {
    // Walks from the end, where the latest writes are: if the account lists a, b and c and this
    // device wrote a and b, the result is what b made.
    for (auto entry = accountListed.rbegin(); entry != accountListed.rend(); ++entry) {
        if (!entry->is_object()) continue;
        // An entry without an id gives null here, which equals no string id.
        const Json& id = entry->value("id", Json());
        for (const Json& write : writes) {
            if (write.at("id") == id) return write.at("held");
        }
    }
    const auto heard = revision >= 0 ? std::optional(revision) : std::nullopt;
    if (!Backend::continuesHistory(heard, listed, accountRevision, accountListed)) return std::nullopt;
    return held;
}

}  // namespace brackmoor
