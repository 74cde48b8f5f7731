/*
 * Converts attributes on request, with text() as the common path that also notes each name it is
 * asked for.
 */
#include "game/model/rules/DefReader.h"

#include "game/utils/DictionaryUtils.h"
#include "game/utils/NumberText.h"
#include "platform/assets/Xml.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

// Shared by all readers and never emptied.
std::set<std::string, std::less<>> smAskedNames;

}  // namespace

const std::set<std::string, std::less<>>& DefReader::getAskedNames() {
    return smAskedNames;
}

std::string DefReader::text(std::string_view name) const {
    // The lookup works on the string_view, so a std::string is built only for a new name.
    if (!smAskedNames.contains(name)) smAskedNames.emplace(name);
    return mElement.getAttribute(name);
}

int DefReader::integer(std::string_view name, int whenAbsent) const {
    // Checking presence first keeps an absent attribute apart from an empty one. An absent name is
    // not noted, but nothing in this element was left unread.
    return mElement.hasAttribute(name) ? readInteger(text(name)) : whenAbsent;
}

double DefReader::real(std::string_view name, double whenAbsent) const {
    return mElement.hasAttribute(name) ? readReal(text(name)) : whenAbsent;
}

bool DefReader::flag(std::string_view name) const {
    // Case counts: "True" gives false.
    const std::string value = text(name);
    return value == "1" || value == "true";
}

std::vector<std::string> DefReader::list(std::string_view name) const {
    const std::string value = text(name);
    return value.empty() ? std::vector<std::string>() : split(value, ',');
}

CardCatalog DefReader::cardList(std::string_view name) const {
    CardCatalog cards;
    DictionaryUtils::addCards(list(name), cards);
    return cards;
}

CardCatalog DefReader::countList(std::string_view name) const {
    CardCatalog counts;
    DictionaryUtils::addCards(list(name), counts, DictionaryUtils::UNCAPPED);
    return counts;
}

}  // namespace brackmoor
