#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// All text is UTF-8. A "character" is a Unicode character, not a byte.
namespace brackmoor {

/// Cuts at every separator and trims nothing: "a,,b" has three items and "" has one.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(std::span<const std::string> items, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string_view trim(std::string_view text);
bool contains(std::string_view text, std::string_view part);

/// The number that the whole text spells, blanks around it aside; none for anything else.
std::optional<std::int64_t> parseInteger(std::string_view text);
std::optional<double> parseReal(std::string_view text);

/// A malformed byte decodes as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
std::size_t characterCount(std::string_view text);
std::string firstCharacters(std::string_view text, std::size_t count);
std::string toUpperCase(std::string_view text);
std::string toLowerCase(std::string_view text);

/// Escapes everything but letters, digits and "-._~", so that the text is one harmless piece of an address.
std::string percentEncode(std::string_view text);

}  // namespace brackmoor
