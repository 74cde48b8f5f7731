/*
 * Turns values into the text parameters that libpq takes, kept as optional strings whose places
 * give $1, $2 and so on.
 */
#include "server/storage/postgres/PostgresParameters.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace brackmoor::server::postgres {

void Parameters::add(std::optional<std::string> value) {
    if (value && std::ranges::find(*value, '\0') != value->end()) value.reset();
    mValues.push_back(std::move(value));
}

void Parameters::add(const Column& column, const Json& value) {
    if (!column.numeric && value.is_string()) return add(value.get_ref<const std::string&>());
    if (const auto number = toNumber(value); column.numeric && number) return add(fmt::format("{}", *number));
    add(std::nullopt);
}

// The pointers lead into mValues, so they hold only until the next `add` or the end of this
// object.
std::vector<const char*> Parameters::pointers() const {
    std::vector<const char*> pointers;
    pointers.reserve(mValues.size());
    for (const auto& value : mValues) pointers.push_back(value ? value->c_str() : nullptr);
    return pointers;
}

}  // namespace brackmoor::server::postgres
