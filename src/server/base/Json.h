#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brackmoor::server {

using Json = nlohmann::json;

/// The same text as `value.dump()` with these settings, written out several times as fast: most of a record is
/// plain texts, which need no escaping.
std::string writeJson(const Json& value, Json::error_handler_t onBadText = Json::error_handler_t::strict);

/// Reads JSON that came from outside. Refuses what is malformed or nested deeply enough to exhaust a stack.
Json parseJson(std::string_view text);

/// The value under a dotted path such as "u1.uid"; null when any step is missing.
const Json& valueAt(const Json& object, std::string_view path);

/// The text under a dotted path; empty when there is none.
std::string textAt(const Json& object, std::string_view path);

/// The same as `textAt` for a document that is still JSON text, such as a record as it was stored: found by
/// skimming over the rest, which costs a small part of parsing it. Empty too when the document is malformed.
std::string textIn(std::string_view document, std::string_view path);

/// The text under a dotted path. Refuses the request when it is missing or empty.
std::string requireText(const Json& object, std::string_view path);

/// A number, or a text that spells one: the game sends both forms for the same key.
std::optional<double> toNumber(const Json& value);

}  // namespace brackmoor::server
