/*
 * Readers for untrusted JSON that funnel every lookup through one helper, which hands back a
 * shared null value when the key is missing. Absence and a wrong type therefore fail the same type
 * test and come out as none, false or an empty object.
 */
#include "game/model/pvp/PeerJson.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"

namespace brackmoor::PeerJson {
namespace {

using Json = nlohmann::json;

/// Beyond this a JSON number no longer tells one whole number from the next.
constexpr double LARGEST_EXACT_NUMBER = 0x1p53;

const Json& field(const Json& record, const std::string& key) {
    static const Json NONE;
    const auto found = record.find(key);
    return found == record.end() ? NONE : *found;
}

}  // namespace

const Json& object(const Json& record, const std::string& key) {
    // Static, so the returned reference stays valid after the call. Otherwise the reference points
    // into `record`, which must outlive it.
    static const Json EMPTY = Json::object();
    return hasObject(record, key) ? field(record, key) : EMPTY;
}

bool hasObject(const Json& record, const std::string& key) {
    return field(record, key).is_object();
}

std::optional<std::string> text(const Json& record, const std::string& key) {
    const Json& value = field(record, key);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<std::int64_t> bigInteger(const Json& record, const std::string& key) {
    const Json& value = field(record, key);
    if (value.is_string()) return parseInteger(value.get<std::string>());
    // Negated so that NaN fails too; the bound also keeps the cast defined. 2.9 becomes 2 and -2.9
    // becomes -2.
    if (!value.is_number() || !(std::abs(value.get<double>()) <= LARGEST_EXACT_NUMBER)) return std::nullopt;
    return static_cast<std::int64_t>(value.get<double>());
}

std::optional<int> integer(const Json& record, const std::string& key) {
    const auto value = bigInteger(record, key);
    // 3000000000 is read by bigInteger but is none here instead of wrapping.
    if (!value || !std::in_range<int>(*value)) return std::nullopt;
    return static_cast<int>(*value);
}

bool flag(const Json& record, const std::string& key) {
    const Json& value = field(record, key);
    return value == true || value == "true";
}

}  // namespace brackmoor::PeerJson
