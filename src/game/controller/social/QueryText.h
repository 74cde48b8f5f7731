#pragma once

#include <map>
#include <string>
#include <string_view>

namespace brackmoor {

using QueryPairs = std::map<std::string, std::string>;

/// The "name=value" pairs of a query or of a whole link, unescaped. What is no pair is passed over, and of two pairs
/// with one name the first holds.
QueryPairs parseQueryText(std::string_view text);

}  // namespace brackmoor
