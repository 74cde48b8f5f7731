#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brackmoor::server::collections {

/// The collections, and of each the fields that have a column of their own beside the record, so that they can be
/// searched and sorted by, with the indexes over them. Both databases' schemas are made from this table, and the routes
/// take from it what a player's query may name.
///
/// The schema grew in releases. A row of a release that has shipped never changes, since the databases of that release
/// already hold it: what changes comes as rows of a new release, which each schema adds as a step of its own.

enum class Kind { Text, Number };

struct Field {
    std::string_view name;  ///< the record's field, a path through objects such as "profile.elo"
    Kind kind = Kind::Text;
    bool unique = false;
    /// Searched by the server alone, never named in a player's query.
    bool serversOwn = false;
    int release = 1;
};

struct Index {
    std::string_view name;
    std::vector<std::string_view> fields;
    /// Highest first, records without the field last.
    bool descending = false;
    /// Holds only the records whose field of this name is above 0.
    std::string_view onlyWherePositive = {};
    int release = 1;
};

struct Collection {
    std::string_view name;
    std::vector<Field> fields = {};
    std::vector<Index> indexes = {};
    /// No two records hold the same values in all of these fields.
    std::vector<std::string_view> uniqueTogether = {};
    int release = 1;
};

const std::vector<Collection>& all();

/// The fields of the collection that a player's query may name; none for an unknown collection.
std::span<const std::string_view> searchableByPlayers(std::string_view collection);

/// How one database spells the schema. The statements keep `{record}` for the columns that every collection has, and
/// double the braces of their own, for the schema to fill in with fmt.
struct Dialect {
    std::string (*name)(std::string_view name);
    std::string_view text, number;
    std::string_view descending;
    /// The value of the record's field at that path, for a column of that kind.
    std::string (*fieldOf)(std::string_view path, Kind kind);
};

/// The statements that bring a database of the release before `first` to `last`.
std::string releasesSql(const Dialect& dialect, int first, int last);

}  // namespace brackmoor::server::collections
