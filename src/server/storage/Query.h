#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/base/Json.h"

namespace brackmoor::server {

struct Condition {
    enum class Test { Equal, Greater, In };

    std::string field;
    Json value;  ///< a text or a number; for `In`, a list of them
    Test test = Test::Equal;
};

struct Sort {
    std::string field;
    bool descending = false;
};

/// A search: records that meet every condition, in creation order unless sorted.
struct Query {
    std::vector<Condition> conditions;
    std::optional<Sort> sort = {};
    std::optional<std::int64_t> limit = {};  ///< none: all of them
    std::int64_t skip = 0;                   ///< how many of the first records are passed over
    /// Whether a damaged record among those found fails the search, as it fails a read of it, rather than being left
    /// out: for a look-up of the one record that a key names, such as a login's account, where leaving it out would
    /// answer that there is none.
    bool damagedFails = false;

    /// A client's search without a limit answers this many records at most.
    static constexpr std::int64_t DEFAULT_LIMIT = 100;
    static constexpr std::int64_t MAX_LIMIT = 1000;
    static constexpr std::int64_t MAX_SKIP = 100'000;
    /// A sorted search passes over the records before its page by sorting them all: the game sorts only short lists,
    /// and pages through them a hundred at a time.
    static constexpr std::int64_t MAX_SORTED_SKIP = 10'000;

    /// Reads a client's {"query": {...}, "sort": "{field:-1}", "limit": 50, "skip": 100}, each part optional.
    /// Refuses an unknown operator, any field outside `searchable`, a limit above `MAX_LIMIT` (a client pages through
    /// more than that) and, for a sorted search, a skip above `MAX_SORTED_SKIP`.
    static Query parse(const Json& search, std::span<const std::string_view> searchable);

    bool demands(std::string_view field, const Json& value) const;
};

/// The longest text that a searchable field may hold, in bytes: an index of either database keeps only so much of a
/// row, and every field that the game searches by is far shorter.
inline constexpr std::size_t MAX_SEARCHABLE_TEXT_BYTES = 1024;

/// Refuses a record whose searchable field `field` holds a longer text, or an object or a list that is longer written
/// out.
void requireSearchable(std::string_view field, const Json& value);

}  // namespace brackmoor::server
