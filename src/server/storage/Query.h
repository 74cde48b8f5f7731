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
    std::optional<std::int64_t> limit = {};

    /// Reads a client's {"query": {...}, "sort": "{field:-1}", "limit": 50}, each part optional.
    /// Refuses an unknown operator, and any field outside `searchable`.
    static Query parse(const Json& search, std::span<const std::string_view> searchable);

    bool demands(std::string_view field, const Json& value) const;
};

}  // namespace brackmoor::server
