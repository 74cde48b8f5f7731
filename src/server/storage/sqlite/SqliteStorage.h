#pragma once

#include <filesystem>
#include <memory>

#include "server/storage/Storage.h"

namespace brackmoor::server {

inline constexpr auto DATABASE_FILE = "brackmoor.db";

/// A connection to the database in the data folder, which is made or brought up to date as needed.
std::unique_ptr<Storage> openSqliteStorage(const std::filesystem::path& dataFolder);

}  // namespace brackmoor::server
