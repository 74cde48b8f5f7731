#pragma once

#include <optional>
#include <string>

#include "server/storage/postgres/PostgresParameters.h"

namespace brackmoor::server::postgres {

/// A statement that waits to go out with the next one whose answer is needed.
struct Statement {
    std::string sql;
    Parameters parameters = {};
    bool prepared = true;
    std::optional<int> savepoint = std::nullopt;  ///< the depth of the nested transaction that it begins
    /// Ends a part of its round trip: should a statement of that part fail, those after it in the part do not run, but
    /// the next part does.
    bool endsPart = false;
};

}  // namespace brackmoor::server::postgres
