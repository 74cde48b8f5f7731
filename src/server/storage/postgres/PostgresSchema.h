#pragma once

#include <libpq-fe.h>

namespace brackmoor::server {

/// Brings a PostgreSQL database up to this program's schema, which is SQLite's in PostgreSQL's words. Servers that
/// start at once take turns. Throws on a database that a later program has written.
void migrate(PGconn* connection);

}  // namespace brackmoor::server
