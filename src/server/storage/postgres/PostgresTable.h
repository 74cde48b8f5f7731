#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/storage/Query.h"
#include "server/storage/postgres/PostgresColumn.h"

namespace brackmoor::server::postgres {

/// A collection as the schema declares it, and the SQL of what is done to its records. Only these names, never a
/// client's, are written into SQL.
struct Table {
    std::string name;
    std::vector<Column> columns;  ///< the searchable ones
    std::string selectSql, lockSql, lockAheadSql, passAheadSql, insertSql, updateSql, deleteSql;

    /// Refuses a field that has no column of its own.
    const Column& column(std::string_view field) const;

    /// Writes the SQL, once `name` and `columns` are known.
    void describe();

    /// The statement that finds the records that `query` asks for, in SQLite's order: missing values come first going
    /// up and last going down, and ties in creation order. Its parameters are the conditions' values in their order,
    /// then the limit and the number skipped.
    std::string searchSql(const Query& query) const;
};

/// A name quoted for SQL.
std::string sqlName(std::string_view name);

/// Whether PostgreSQL can hold the text as it is.
bool isStorableId(const std::string& id);

}  // namespace brackmoor::server::postgres
