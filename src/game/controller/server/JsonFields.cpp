/*
 * Turns loosely typed JSON fields into plain values. The readers build on one another: a lookup
 * gives null for what is missing, the text is made from that, the number is parsed from the text,
 * and the integers are cut from the number.
 */
#include "game/controller/server/JsonFields.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"

namespace brackmoor::JsonFields {
namespace {

using Json = nlohmann::json;

// Two such values add up to 2e9, still below the int limit of 2147483647.
constexpr double LARGEST_INT = 1e9;
constexpr double LATEST_TIME_MS = 1e15;

}  // namespace

const Json& fieldOf(const Json& record, std::string_view key) {
    // Static, so that the reference handed out for a missing field outlives the call.
    static const Json MISSING;
    // For a record that is no object, find gives end(), so it reads as one without the field.
    const auto found = record.find(key);
    return found == record.end() ? MISSING : *found;
}

std::string textOf(const Json& record, std::string_view key) {
    const Json& value = fieldOf(record, key);
    if (value.is_string()) return value.get<std::string>();
    return value.is_number() ? value.dump() : "";
}

std::optional<double> numberOf(const Json& record, std::string_view key) {
    const auto number = parseReal(textOf(record, key));
    // NaN would pass through std::clamp unchanged, and casting it to an integer is undefined.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

int intOf(const Json& record, std::string_view key) {
    return static_cast<int>(std::clamp(numberOf(record, key).value_or(0), -LARGEST_INT, LARGEST_INT));
}

std::int64_t timeOf(const Json& record, std::string_view key) {
    return static_cast<std::int64_t>(std::clamp(numberOf(record, key).value_or(0), -LATEST_TIME_MS, LATEST_TIME_MS));
}

bool isSet(const Json& record, std::string_view key) {
    const Json& value = fieldOf(record, key);
    if (value.is_boolean()) return value.get<bool>();
    // The number 0 is unset, but the text "0" is set, since it is not empty.
    return value.is_number() ? value != 0 : !textOf(record, key).empty();
}

}  // namespace brackmoor::JsonFields
