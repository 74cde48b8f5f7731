#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/base/Json.h"
#include "server/storage/postgres/PostgresColumn.h"

namespace brackmoor::server::postgres {

/// The values of a statement's $1, $2 ...; a missing one is NULL.
class Parameters {
public:
    /// PostgreSQL's texts cannot hold the character 0, so no stored text equals one that does: it is NULL.
    void add(std::optional<std::string> value);

    /// A value of the wrong kind for its column is NULL, which matches nothing, as in SQLite.
    void add(const Column& column, const Json& value);

    int count() const { return static_cast<int>(mValues.size()); }

    std::vector<const char*> pointers() const;

private:
    std::vector<std::optional<std::string>> mValues;
};

}  // namespace brackmoor::server::postgres
