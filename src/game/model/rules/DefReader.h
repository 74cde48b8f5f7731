#pragma once

#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/utils/CardCatalog.h"

namespace brackmoor {

class Xml;

/// Turns the attributes of one `definition` element into values. Nothing here fails: an absent attribute gives
/// the empty, zero or named value, and a malformed one what NumberText makes of it.
class DefReader {
public:
    explicit DefReader(const Xml& element) : mElement(element) {}

    std::string text(std::string_view name) const;
    int integer(std::string_view name, int whenAbsent = 0) const;
    double real(std::string_view name, double whenAbsent = std::numeric_limits<double>::quiet_NaN()) const;
    /// True only for "1" and "true".
    bool flag(std::string_view name) const;

    /// Cut at every comma; items are neither trimmed nor dropped when empty.
    std::vector<std::string> list(std::string_view name) const;
    /// "sku:count" items, each cut to what a deck may hold of that card. The cards and rarities must have been read.
    CardCatalog cardList(std::string_view name) const;
    /// "sku:count" items with the counts as written.
    CardCatalog countList(std::string_view name) const;

    /// Every attribute name that a record has asked for: what a file holds beyond these, nothing reads.
    static const std::set<std::string, std::less<>>& getAskedNames();

private:
    const Xml& mElement;
};

}  // namespace brackmoor
