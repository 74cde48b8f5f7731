#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <libpq-fe.h>

namespace brackmoor::server::postgres {

/// The records that a request fetched at once, outside a transaction, in one statement: each answers the first read of
/// it, and any read after goes to the database as usual.
class Together {
public:
    using Key = std::pair<std::string, std::string>;  ///< a table's name and a record's id

    /// The statement that reads the records, a column each, null where none is stored; its parameters are their ids.
    static std::string sqlFor(const std::vector<Key>& keys);

    /// Keeps the records that the statement for `keys` found.
    void keep(const std::vector<Key>& keys, const PGresult* found);

    /// The record, once: whether it was stored, and its text if it was. Nothing where it was not among those kept, or
    /// has been taken already.
    std::optional<std::optional<std::string>> take(const Key& key);

    void clear() { mRecords.clear(); }

private:
    std::map<Key, std::optional<std::string>> mRecords;
};

}  // namespace brackmoor::server::postgres
