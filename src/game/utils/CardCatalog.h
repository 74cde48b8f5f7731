#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brackmoor {

/// Card sku to copies: a collection, a deck, the cards of a level or of a pack. DictionaryUtils has its rules.
using CardCatalog = std::map<std::string, int, std::less<>>;

/// The written form of a catalogue, one "sku:count" entry an element. Joined by commas, it is what gets stored.
using CardList = std::vector<std::string>;

/// The two fields of a "first:second" item. A missing field is empty and any further ones are dropped.
inline std::pair<std::string, std::string> splitPair(std::string_view item) {
    const auto colon = item.find(':');
    const auto rest = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    return {std::string(item.substr(0, colon)), std::string(rest.substr(0, rest.find(':')))};
}

}  // namespace brackmoor
