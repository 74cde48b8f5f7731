#pragma once

#include <memory>
#include <string>

#include "server/storage/Storage.h"

namespace brackmoor::server {

/// A connection to a PostgreSQL database, such as "postgresql://brackmoor@db.example.org/brackmoor", whose tables are
/// made or brought up to date as needed. Any number of servers may share the database. Throws `StorageUnavailable`
/// when it cannot be reached; once open, a lost connection is taken up again by the next call.
std::unique_ptr<Storage> openPostgresStorage(const std::string& url);

}  // namespace brackmoor::server
