/*
 * Reads records of several tables with one SELECT and hands each out once. Position ties the steps
 * together: the key at index 0 has its id in $1 and its record in column 0, so `keep` needs the
 * very list that `sqlFor` was given.
 */
#include "server/storage/postgres/PostgresTogether.h"

#include <fmt/format.h>

#include "server/storage/postgres/PostgresTable.h"

namespace brackmoor::server::postgres {

std::string Together::sqlFor(const std::vector<Key>& keys) {
    std::vector<std::string> reads;
    // A subselect that finds no row yields null, so the answer has its one row whatever is stored.
    for (const auto& [table, id] : keys)
        reads.push_back(fmt::format("(SELECT doc::text FROM {} WHERE _id = ${})", sqlName(table), reads.size() + 1));
    return fmt::format("SELECT {}", fmt::join(reads, ", "));
}

void Together::keep(const std::vector<Key>& keys, const PGresult* found) {
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const int column = static_cast<int>(index);
        mRecords.insert_or_assign(keys[index],
                                  PQgetisnull(found, 0, column) != 0
                                      ? std::nullopt
                                      : std::optional<std::string>(std::in_place, PQgetvalue(found, 0, column),
                                                                   PQgetlength(found, 0, column)));
    }
}

std::optional<std::optional<std::string>> Together::take(const Key& key) {
    if (mRecords.empty()) return std::nullopt;
    auto kept = mRecords.extract(key);
    if (!kept) return std::nullopt;
    // A kept null comes back as a filled outer optional around an empty one, unlike the plain
    // nullopt above.
    return std::move(kept.mapped());
}

}  // namespace brackmoor::server::postgres
