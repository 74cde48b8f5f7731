#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace brackmoor {

class Xml;

/// Every text that the game shows, by text id, in the player's language.
namespace TextManager {

/// Asks for a text as it is written, where it would otherwise be put in capitals.
inline constexpr bool RAW = true;

/// Takes in a texts document, replacing texts of the same ids. What the language lacks is taken in English.
void loadLang(std::string_view languageCode, const Xml& texts);

/// None for an unknown id. Unless raw, the text is in capitals when the configuration says so.
std::optional<std::string> findText(std::string_view id, bool raw = false);

/// For an id that should exist: an unknown one is reported as missing and gives the empty text.
std::string getText(std::string_view id, bool raw = false);

/// A text or a number that takes the place of a marker.
struct Parameter {
    Parameter(std::string value) : text(std::move(value)) {}
    Parameter(std::string_view value) : text(value) {}
    Parameter(const char* value) : text(value) {}
    Parameter(std::integral auto value) : text(std::to_string(value)) {}
    Parameter(double value);

    std::string text;
};

/// Puts the first parameter in the place of "%U" or "%U0", the second in that of "%U1", and so on. Parameters go in
/// as they are; a marker without one stays.
std::string replaceParameters(std::string_view textOrId, std::initializer_list<Parameter> parameters);

}  // namespace TextManager
}  // namespace brackmoor
