#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "server/service/Service.h"

namespace brackmoor::server {

// On PostgreSQL, a commit waits on the disk and a batch on its round trips while the database takes other connections'
// work, so several writers keep it busy; a write whose record another writer holds leaves its batch rather than wait
// for it, so they seldom hold each other up. SQLite takes one writer at a time.
inline constexpr unsigned SHARED_DATABASE_WRITERS = 4;

struct ServeOptions {
    std::filesystem::path dataFolder;
    /// Empty: SQLite in the data folder, which then holds only the address file and the log.
    std::string databaseUrl;
    std::string listenAddress = "127.0.0.1:7944";
    std::filesystem::path clockFile;  ///< empty: the machine's clock
    int patienceMs = 10'000;
    /// Far more than the players behind one carrier's address hold: a game holds a poll and a request or two.
    std::size_t connectionsPerAddress = 256;
    /// What one address may do in a minute; the held polls, when not set, follow from the open files.
    ServiceLimits limits;
    /// Descriptors to take, at most the hard limit; 0 takes the hard limit.
    std::uint64_t openFiles = 0;
    /// A database that cannot be reached at start is tried again, a while later each time, rather than given up on.
    bool waitForDatabase = false;
    bool whilePlayed = false;  ///< stop when the last game that `launchWithServer` started has ended
    bool flushLog = false;     ///< each line of the log is written as it is made, not a few times a second
};

/// Serves until told to stop. Meanwhile the file "address" in the data folder holds the server's URL.
void serve(const ServeOptions& options);

/// Makes sure that a server is up on the data folder, then turns this process into the command, with the server's URL
/// as its `api_address` setting. A server that was started for this leaves with the last command that uses it.
[[noreturn]] void launchWithServer(const std::filesystem::path& dataFolder, std::vector<std::string> command);

}  // namespace brackmoor::server
