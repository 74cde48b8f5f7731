#include "server/storage/sqlite/SqliteCheckpointer.h"

#include <map>
#include <optional>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

namespace brackmoor::server {
namespace {

/// SQLite's own point for a checkpoint.
constexpr int CHECKPOINT_PAGES = 1000;
/// While commits follow each other without a pause, the log can never start again from its beginning, which takes a
/// moment in which all of it has been copied and nobody writes: then the committing connection copies what is left
/// itself, which the thread's copies have made little, and the log starts again at its next write.
constexpr int MOST_LOG_PAGES = 4 * CHECKPOINT_PAGES;

}  // namespace

std::shared_ptr<SqliteCheckpointer> SqliteCheckpointer::of(const std::filesystem::path& file) {
    static std::mutex finding;
    static std::map<std::filesystem::path, std::weak_ptr<SqliteCheckpointer>> running;
    const std::scoped_lock lock(finding);
    std::weak_ptr<SqliteCheckpointer>& known = running[file];
    auto checkpointer = known.lock();
    if (!checkpointer) {
        checkpointer = std::make_shared<SqliteCheckpointer>(file);
        known = checkpointer;
    }
    return checkpointer;
}

SqliteCheckpointer::SqliteCheckpointer(std::filesystem::path file)
    : mFile(std::move(file)), mThread([this](const std::stop_token& stop) { work(stop); }) {}

void SqliteCheckpointer::watch(sqlite3* connection) {
    // This replaces SQLite's automatic checkpoints, which are a hook of the same kind.
    sqlite3_wal_hook(connection, &SqliteCheckpointer::afterCommit, this);
}

int SqliteCheckpointer::afterCommit(void* self, sqlite3* connection, const char* database, int logPages) {
    if (logPages >= MOST_LOG_PAGES) {
        sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (logPages >= CHECKPOINT_PAGES) {
        static_cast<SqliteCheckpointer*>(self)->wake();
    }
    return SQLITE_OK;
}

void SqliteCheckpointer::wake() {
    {
        const std::scoped_lock lock(mMutex);
        mDue = true;
    }
    mWake.notify_one();
}

void SqliteCheckpointer::work(const std::stop_token& stop) {
    std::optional<SQLite::Database> connection;
    for (;;) {
        {
            std::unique_lock lock(mMutex);
            if (!mWake.wait(lock, stop, [&] { return mDue; })) return;
            mDue = false;
        }
        try {
            // Opened only once there is something to copy, by when the file is surely made.
            if (!connection) connection.emplace(mFile.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
            // A passive one waits for nobody: whatever it cannot copy now, the next one will.
            sqlite3_wal_checkpoint_v2(connection->getHandle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        } catch (const std::exception& error) {
            fmt::print(stderr, "checkpoint of {}: {}\n", mFile.string(), error.what());
        }
    }
}

}  // namespace brackmoor::server
