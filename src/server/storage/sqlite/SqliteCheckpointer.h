#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace brackmoor::server {

/// Copies what the commits to one database file left in its write-ahead log into the file itself, on a thread of its
/// own. SQLite would do that on the committing connection, every thousand pages or so: writing and syncing hundreds of
/// pages of the file, which the writer, and every player whose write waits for its next commit, would wait for.
/// Committed writes are on disk in the log already, so nothing of their durability rests on when they are copied.
class SqliteCheckpointer {
public:
    /// The one of this process for the file, shared by all its connections and stopped with the last of them.
    static std::shared_ptr<SqliteCheckpointer> of(const std::filesystem::path& file);

    explicit SqliteCheckpointer(std::filesystem::path file);
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;
    ~SqliteCheckpointer() = default;

    /// Takes over the connection's checkpoints, in place of SQLite's own after its commits.
    void watch(sqlite3* connection);

private:
    static int afterCommit(void* self, sqlite3* connection, const char* database, int logPages);
    void wake();
    void work(const std::stop_token& stop);

    std::filesystem::path mFile;
    std::mutex mMutex;
    std::condition_variable_any mWake;
    bool mDue = false;
    std::jthread mThread;  // last, so that it stops before the rest goes
};

}  // namespace brackmoor::server
