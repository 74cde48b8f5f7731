/*
 * Keeps a single table of texts by id, which loadLang fills and the lookups read. findText is the
 * base: getText adds the report of an unknown id, and replaceParameters tries its argument as an
 * id before it fills in the markers. A further document is merged into the table, which is not
 * cleared first.
 */
#include "game/controller/TextManager.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "game/config/Config.h"
#include "platform/assets/MissingAssets.h"
#include "platform/assets/Xml.h"
#include "platform/core/Strings.h"

namespace brackmoor::TextManager {
namespace {

constexpr std::string_view DEFAULT_LANGUAGE = "EN";
constexpr std::string_view REPLACE_SEARCH_EXPRESSION = "%U";

// The transparent comparator lets findText search with a string_view, without building a string
// for it.
std::map<std::string, std::string, std::less<>> smTexts;

std::string textOf(const Xml& record, std::string_view element) {
    const auto child = record.getChild(element);
    return child ? std::string(trim(child->getText())) : std::string();
}

/// The digits directly after a marker.
std::string_view leadingDigits(std::string_view text) {
    return text.substr(0, text.find_first_not_of("0123456789"));
}

}  // namespace

Parameter::Parameter(double value) : text(fmt::to_string(value)) {}

void loadLang(std::string_view languageCode, const Xml& texts) {
    for (const Xml& record : texts.getChildren()) {
        std::string id = textOf(record, "TID");
        if (id.empty()) continue;
        std::string text = textOf(record, languageCode);
        // The fallback is made record by record. If that text is empty too, the empty one is
        // stored, and findText then gives an empty text, not none.
        if (text.empty()) text = textOf(record, DEFAULT_LANGUAGE);
        smTexts[std::move(id)] = std::move(text);
    }
}

std::optional<std::string> findText(std::string_view id, bool raw) {
    const auto found = smTexts.find(id);
    if (found == smTexts.end()) return std::nullopt;
    return !raw && Config::getConfig()->getDefaultTextsUpperCase() ? toUpperCase(found->second) : found->second;
}

std::string getText(std::string_view id, bool raw) {
    if (auto text = findText(id, raw)) return *std::move(text);
    reportMissingAsset("text", id);
    return {};
}

std::string replaceParameters(std::string_view textOrId, std::initializer_list<Parameter> parameters) {
    const std::string text = findText(textOrId).value_or(std::string(textOrId));
    std::string result;
    std::string_view rest = text;
    for (std::size_t at = 0; (at = rest.find(REPLACE_SEARCH_EXPRESSION)) != std::string_view::npos;) {
        // With the parameters 3 and 10, "%U1 of %U" becomes "10 of 3". All the digits count, so
        // "%U12" asks for index 12, not for index 1 followed by a "2".
        const auto digits = leadingDigits(rest.substr(at + REPLACE_SEARCH_EXPRESSION.size()));
        const auto marker = rest.substr(at, REPLACE_SEARCH_EXPRESSION.size() + digits.size());
        const auto index = digits.empty() ? 0 : parseInteger(digits);

        result += rest.substr(0, at);
        result += index && *index < std::ssize(parameters) ? parameters.begin()[*index].text : marker;
        // The search goes on behind the marker in the source text, so a "%U" inside a parameter is
        // not expanded.
        rest.remove_prefix(at + marker.size());
    }
    return result += rest;
}

}  // namespace brackmoor::TextManager
