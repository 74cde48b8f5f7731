#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/storage/Storage.h"

namespace brackmoor::server {

/// The storage that the settings name: PostgreSQL at `databaseUrl`, or else SQLite in the data folder.
std::unique_ptr<Storage> openStorage(const std::filesystem::path& dataFolder, const std::string& databaseUrl);

}  // namespace brackmoor::server
