/*
 * Picks the backend by whether `databaseUrl` is empty; with one given, the data folder is passed
 * to nobody.
 */
#include "server/storage/OpenStorage.h"

#include "server/storage/postgres/PostgresStorage.h"
#include "server/storage/sqlite/SqliteStorage.h"

namespace brackmoor::server {

std::unique_ptr<Storage> openStorage(const std::filesystem::path& dataFolder, const std::string& databaseUrl) {
    return databaseUrl.empty() ? openSqliteStorage(dataFolder) : openPostgresStorage(databaseUrl);
}

}  // namespace brackmoor::server
