#pragma once

namespace SQLite {
class Database;
}

namespace brackmoor::server {

/// Brings the database up to this program's schema. Throws on one that a later program has written.
void migrate(SQLite::Database& database);

}  // namespace brackmoor::server
