/*
 * Builds the SQL text for a collection's table and decides which ids and fields may reach it.
 * `describe` writes the fixed statements once; `searchSql` puts one together for each query,
 * taking column names from `column` and leaving values to numbered parameters. Whoever runs a
 * statement must bind its values in the order of those numbers.
 */
#include "server/storage/postgres/PostgresTable.h"

#include <algorithm>

#include <fmt/format.h>

#include "server/base/Json.h"
#include "server/base/Refusal.h"

namespace brackmoor::server::postgres {
namespace {

// `index` is the last parameter number used and is shared by all conditions of a query, so the
// numbers run on: an Equal followed by an In of two values gives `= $1` and `IN ($2,$3)`, and
// leaves it at 3.
std::string comparisonSql(const Condition& condition, int& index) {
    switch (condition.test) {
        case Condition::Test::Equal: return fmt::format("= ${}", ++index);
        case Condition::Test::Greater: return fmt::format("> ${}", ++index);
        case Condition::Test::In: break;
    }
    std::vector<std::string> slots;
    for (std::size_t i = 0; i < condition.value.size(); ++i) slots.push_back(fmt::format("${}", ++index));
    // SQLite finds nothing in an empty list; PostgreSQL has no words for one.
    return slots.empty() ? "IN (NULL)" : fmt::format("IN ({})", fmt::join(slots, ","));
}

}  // namespace

std::string sqlName(std::string_view name) {
    return fmt::format("\"{}\"", name);
}

// JSON can write the character 0 as an escape, so dumping would let it through and it is looked
// for first. The dump itself throws on text that is not valid UTF-8.
bool isStorableId(const std::string& id) {
    if (std::ranges::find(id, '\0') != id.end()) return false;
    try {
        (void)Json(id).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

const Column& Table::column(std::string_view field) const {
    const auto found = std::ranges::find(columns, field, &Column::name);
    require(found != columns.end(), Status::BadRequest, "that field cannot be searched");
    return *found;
}

void Table::describe() {
    std::vector<std::string> names = {"doc"}, slots = {"$2"}, assignments = {"doc = $2"};
    for (const Column& searchable : columns) {
        names.push_back(sqlName(searchable.name));
        // The size is read before the push, so the first column gets $3, after the id in $1 and
        // the document in $2. Insert and update thus take the same parameters in the same order.
        slots.push_back(fmt::format("${}", slots.size() + 2));
        assignments.push_back(fmt::format("{} = {}", names.back(), slots.back()));
    }
    selectSql = fmt::format("SELECT doc::text FROM {} WHERE _id = $1", sqlName(name));
    lockSql = selectSql + " FOR UPDATE";
    lockAheadSql = fmt::format(
        "SELECT _id, doc::text FROM {} WHERE _id = ANY(ARRAY(SELECT jsonb_array_elements_text($1::jsonb))) "
        "ORDER BY _id FOR UPDATE",
        sqlName(name));
    // Each record found, and what it holds where it could be locked at once; where another transaction holds it, none.
    passAheadSql = fmt::format(
        "SELECT found._id, locked.doc::text FROM {0} found LEFT JOIN LATERAL "
        "(SELECT doc FROM {0} WHERE _id = found._id FOR UPDATE SKIP LOCKED) locked ON TRUE "
        "WHERE found._id = ANY(ARRAY(SELECT jsonb_array_elements_text($1::jsonb))) ORDER BY found._id",
        sqlName(name));
    insertSql = fmt::format("INSERT INTO {} (_id, {}) VALUES ($1, {})", sqlName(name), fmt::join(names, ", "),
                            fmt::join(slots, ", "));
    updateSql = fmt::format("UPDATE {} SET {} WHERE _id = $1", sqlName(name), fmt::join(assignments, ", "));
    deleteSql = fmt::format("DELETE FROM {} WHERE _id = $1", sqlName(name));
}

std::string Table::searchSql(const Query& query) const {
    std::string sql = fmt::format("SELECT doc::text FROM {} WHERE TRUE", sqlName(name));
    int index = 0;
    for (const Condition& condition : query.conditions) {
        sql += fmt::format(" AND {} {}", sqlName(column(condition.field).name), comparisonSql(condition, index));
    }
    sql += " ORDER BY ";
    // PostgreSQL's own default is the reverse, nulls last going up and first going down, so both
    // cases are spelled out.
    if (const auto& sort = query.sort) {
        sql += fmt::format("{} {}, ", sqlName(column(sort->field).name),
                           sort->descending ? "DESC NULLS LAST" : "ASC NULLS FIRST");
    }
    return sql + fmt::format("seq LIMIT ${} OFFSET ${}", index + 1, index + 2);
}

}  // namespace brackmoor::server::postgres
