#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/ReverseProxy.h"
#include "support/ServerClient.h"

namespace brackmoor {

/// The real brackmoor-server, as a process of its own on a free port, with fresh data and a clock that stands still
/// until the test moves it. It never outlives the test.
///
/// Its storage is SQLite in a scratch folder, or, where BRACKMOOR_TEST_STORAGE is "postgresql", a database of its own
/// made for it, and dropped afterwards, on the PostgreSQL server that BRACKMOOR_TEST_POSTGRES names (a URL on which
/// databases may be made; ./check starts one). Where that is unset, every test of such a run skips, saying why.
///
/// On PostgreSQL, BRACKMOOR_TEST_SERVERS may ask for several servers on that database, with one clock, behind the
/// operator's proxy (see support/ReverseProxy.h): then the address, `connect` and the log are the proxy's and theirs.
class TestServer {
public:
    static constexpr std::int64_t START_TIME_MS = Clock::VIRTUAL_START_MS;  ///< where a driven game's clock starts too
    static constexpr std::int64_t DAY_MS = 86'400'000;
    static constexpr auto PASSWORD = "correct horse";  ///< of every user from `newSocialUser`

    /// How the server writes its log: each line at once, so that a test that reads it finds every answer in it, or a
    /// few times a second, as in production, so that a benchmark measures what an operator's server does.
    enum class Log { EachLine, Buffered };

    /// `options` are added to those of `serve`. Several servers need PostgreSQL.
    explicit TestServer(std::vector<std::string> options = {}, Log log = Log::EachLine, int servers = countServers());
    ~TestServer();

    /// Whether this run asks for PostgreSQL.
    static bool onPostgres();
    /// How many servers this run asks for.
    static int countServers();
    /// Runs SQL as PostgreSQL's administrator, such as to take this server's database away and give it back.
    static void administer(const std::string& sql);
    /// The URL of a database on the administrator's PostgreSQL server.
    static std::string urlOfDatabase(const std::string& name);
    /// Empty on SQLite.
    const std::string& getDatabaseName() const { return mDatabaseName; }
    /// On PostgreSQL: runs SQL on this server's database, and answers the first column of each row, a line each.
    std::string queryDatabase(const std::string& sql) const;
    /// Where another server, or a test, reaches this one's database: what `serve --database` takes; empty on SQLite.
    std::string getDatabaseUrl() const;

    /// For `--server` or the `api_address` setting. It stays the same across a restart.
    std::string getUrl() const;
    int getProcessId() const { return mProcesses.front(); }
    /// Each server's own, without the proxy.
    const std::vector<int>& getServerPorts() const { return mServerPorts; }
    std::filesystem::path getDataFolder() const { return mFolder / "data"; }
    /// What `setTime` writes; another server on the same database may take its time from it too.
    std::filesystem::path getClockFile() const { return mFolder / "clock"; }
    /// What the servers have said, with a line for each answer: unless the log is buffered, every answer is in it
    /// before its client has it.
    std::string readLog() const;
    /// All that the storage holds, as it holds it: SQLite's file, or the text of every row in PostgreSQL.
    std::string readStoredData() const;

    std::int64_t getTime() const { return mTimeMs; }
    void setTime(std::int64_t epochMs);
    void advanceTime(std::int64_t milliseconds) { setTime(mTimeMs + milliseconds); }

    /// Answers the exit code, or -1 when the signal killed the server; of the first, when there are several.
    int stop(int signal = SIGTERM);
    /// After `stop`: starts again on the same data and port.
    void start();
    /// One of several servers, as a machine that fails would, the others serving on; or with SIGTERM, as an operator
    /// stops one. Returns once it has ended.
    void kill(std::size_t server, int signal = SIGKILL);
    /// Sends one server a signal and returns at once: SIGSTOP hangs it, as a paused machine or a deadlock would.
    void signal(std::size_t server, int signal) const;
    /// Whether that server still takes requests, or answers those that it took: told to stop, it removes its address
    /// file once it has answered them all, before it closes its database connections and ends.
    bool isAnswering(std::size_t server) const;
    /// After `signal`: returns once that server has ended.
    void awaitEnd(std::size_t server);
    /// After `kill`: starts that one again on its port.
    void restart(std::size_t server);
    /// Where there are several servers: what the proxy in front of them has logged of its own.
    std::string readProxyLog() const;
    /// And the servers that it tried for each request, with what each answered and took (see ReverseProxy).
    std::string readProxyAccessLog() const;

    /// Runs an operator command, such as {"gift", "ann", "pack_01"}, and answers what it printed. Throws if it fails.
    std::string operate(std::vector<std::string> command) const;

    /// From `from`, another address of the loopback, as another player's machine would connect.
    ServerClient connect(const char* from = nullptr) const { return ServerClient(mPort, from); }
    /// Logged in to a new backend account. Its device id is "device-" and the name.
    ServerClient newPlayer(const std::string& name, nlohmann::json profile = {}) const;
    /// Signed in as a new user of the social network.
    ServerClient newSocialUser(const std::string& name) const;

    /// Starts brackmoor-server with any arguments and its output in a file, and answers its process id.
    static int spawn(std::vector<std::string> arguments, const std::filesystem::path& output);
    static int awaitExit(int process);

private:
    /// The options that name the storage, for `serve` and the operator's commands.
    std::vector<std::string> storageOptions() const;
    /// The first server's data folder is `getDataFolder()`.
    std::filesystem::path folderOf(std::size_t server) const;
    int startServer(std::size_t server);

    TemporaryFolder mFolder;
    std::string mDatabaseName;
    std::vector<std::string> mOptions;
    Log mLog;
    std::int64_t mTimeMs = 0;
    int mPort = 0;                  ///< where clients go: the proxy's, when there is one
    std::vector<int> mServerPorts;  ///< 0 until a server has started for the first time
    std::vector<int> mProcesses;    ///< 0 for a server that is stopped
    std::unique_ptr<ReverseProxy> mProxy;
};

}  // namespace brackmoor
