/*
 * Runs real server processes for tests and looks after their storage. The constructor makes a
 * database if the run is on PostgreSQL and writes the clock file before it starts the servers,
 * because their command lines name both. `startServer` spawns a process and waits for its address
 * file, from which it learns the port; `mServerPorts` keeps that port for later restarts.
 * `mProcesses` holds a process id until that server's end has been awaited, and 0 from then on.
 */
#include "support/TestServer.h"

#include <cstdlib>
#include <memory>
#include <random>
#include <ranges>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/Files.h"

namespace brackmoor {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* administrativeUrl() {
    const char* url = std::getenv("BRACKMOOR_TEST_POSTGRES");
    // A variable that is set but empty counts as unset.
    return url && *url ? url : nullptr;
}

/// In a run on PostgreSQL without one, the tests skip before any of them starts a server.
class PostgresRequired : public testing::Environment {
public:
    void SetUp() override {
        if (TestServer::onPostgres() && !administrativeUrl()) {
            GTEST_SKIP() << "BRACKMOOR_TEST_POSTGRES is unset, so the tests on PostgreSQL skip: ./check sets it";
        }
    }
};

// Nothing reads this constant: its initializer registers the environment before the tests run.
// GoogleTest takes ownership of the object, hence the `release`.
[[maybe_unused]] testing::Environment* const POSTGRES_REQUIRED =
    testing::AddGlobalTestEnvironment(std::make_unique<PostgresRequired>().release());

/// Runs SQL on one database and answers the first column of what it found, a line for each row.
std::string query(const std::string& url, const std::string& sql) {
    // The smart pointers free the connection and the result also when `fail` throws. libpq wants
    // `PQfinish` even after a failed connection attempt.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(url.c_str()), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) fail(PQerrorMessage(connection.get()));
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), sql.c_str()), &PQclear);
    // A statement such as CREATE DATABASE ends in COMMAND_OK, a SELECT in TUPLES_OK. The first has
    // no rows, so its answer is empty.
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK && PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        fail(sql + ": " + PQerrorMessage(connection.get()));
    }
    std::string rows;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        rows += std::string(PQgetvalue(result.get(), row, 0)) + '\n';
    return rows;
}

}  // namespace

int TestServer::countServers() {
    const char* servers = std::getenv("BRACKMOOR_TEST_SERVERS");
    // Zero and negative numbers count as one server; text that is no number makes `stoi` throw.
    return servers && *servers ? std::max(1, std::stoi(servers)) : 1;
}

bool TestServer::onPostgres() {
    const char* storage = std::getenv("BRACKMOOR_TEST_STORAGE");
    return storage && std::string_view(storage) == "postgresql";
}

/// The administrative URL with another database in place of its own.
std::string TestServer::urlOfDatabase(const std::string& name) {
    if (!administrativeUrl()) fail("BRACKMOOR_TEST_POSTGRES is unset");
    const std::string url = administrativeUrl();
    // The search starts behind the "//", so that the slash found is the one before the database
    // name. What follows a question mark is kept: with the name test_7, host/main?a=1 becomes
    // host/test_7?a=1.
    const auto path = url.find('/', url.find("//") + 2);
    const auto parameters = url.find('?', path);
    return url.substr(0, path + 1) + name + (parameters == std::string::npos ? "" : url.substr(parameters));
}

void TestServer::administer(const std::string& sql) {
    if (!administrativeUrl()) fail("BRACKMOOR_TEST_POSTGRES is unset");
    // Runs on the administrator's own database, since PostgreSQL refuses to drop the database that
    // a connection is using.
    query(administrativeUrl(), sql);
}

std::string TestServer::queryDatabase(const std::string& sql) const {
    return query(getDatabaseUrl(), sql);
}

std::string TestServer::readStoredData() const {
    if (mDatabaseName.empty()) return readFile(getDataFolder() / "brackmoor.db");
    std::string rows;
    // The names are quoted by PostgreSQL because they go straight into the next statements.
    std::istringstream tables(
        queryDatabase("SELECT quote_ident(tablename) FROM pg_tables WHERE schemaname = 'public'"));
    for (std::string table; std::getline(tables, table);) {
        // The cast turns a whole row into one text, which matters because `query` answers only the
        // first column.
        rows += queryDatabase(fmt::format("SELECT t::text FROM {} t", table));
    }
    return rows;
}

TestServer::TestServer(std::vector<std::string> options, Log log, int servers)
    : mOptions(std::move(options)),
      mLog(log),
      mServerPorts(static_cast<std::size_t>(servers)),
      mProcesses(mServerPorts.size()) {
    if (mServerPorts.size() > 1 && !onPostgres()) fail("Several test servers need BRACKMOOR_TEST_STORAGE=postgresql");
    if (onPostgres()) {
        // The process id and a random number keep apart the databases of test programs that run
        // side by side, and of several `TestServer` objects in one program.
        mDatabaseName = fmt::format("test_{}_{:08x}", getpid(), std::random_device()());
        administer(fmt::format(R"(CREATE DATABASE "{}")", mDatabaseName));
    }
    setTime(START_TIME_MS);
    start();
}

TestServer::~TestServer() {
    mProxy.reset();
    // The servers must be gone before their database is dropped. FORCE then ends whatever
    // connections are left on it.
    stop(SIGKILL);
    if (mDatabaseName.empty()) return;
    try {
        administer(fmt::format(R"(DROP DATABASE "{}" WITH (FORCE))", mDatabaseName));
    } catch (const std::exception& error) {
        // An exception that left a destructor would end the whole test program, so it is reported
        // as a failure of the test.
        ADD_FAILURE() << error.what();
    }
}

std::string TestServer::getDatabaseUrl() const {
    return mDatabaseName.empty() ? "" : urlOfDatabase(mDatabaseName);
}

std::vector<std::string> TestServer::storageOptions() const {
    std::vector<std::string> options = {"--data", getDataFolder()};
    if (!mDatabaseName.empty()) options.insert(options.end(), {"--database", getDatabaseUrl()});
    return options;
}

std::string TestServer::getUrl() const {
    return fmt::format("http://127.0.0.1:{}", mPort);
}

std::string TestServer::readLog() const {
    std::string log;
    // The logs follow one another by server, not by time. `spawn` empties a log at each start, so
    // it holds only what that server has said since its latest start.
    for (std::size_t server = 0; server < mServerPorts.size(); ++server) log += readFile(folderOf(server) / "log");
    return log;
}

void TestServer::setTime(std::int64_t epochMs) {
    mTimeMs = epochMs;
    writeFile(getClockFile(), std::to_string(epochMs));
}

int TestServer::stop(int signal) {
    // All are signalled before any is awaited, so that they shut down at the same time.
    for (const int process : mProcesses) {
        if (process != 0) ::kill(process, signal);
    }
    int exitCode = 0;
    // Going backwards leaves the first server's exit code as the last one stored. Servers already
    // stopped are passed over, and if none was running the answer is 0.
    for (int& process : mProcesses | std::views::reverse) {
        if (process != 0) exitCode = awaitExit(std::exchange(process, 0));
    }
    return exitCode;
}

void TestServer::start() {
    for (std::size_t server = 0; server < mServerPorts.size(); ++server) mProcesses[server] = startServer(server);
    // The proxy needs real ports, which are known only once the servers have started. It survives
    // `stop`, and later starts reuse it because the ports stay the same.
    if (mServerPorts.size() > 1 && !mProxy) mProxy = std::make_unique<ReverseProxy>(mServerPorts);
    mPort = mProxy ? mProxy->getPort() : mServerPorts.front();
}

void TestServer::kill(std::size_t server, int signal) {
    ::kill(mProcesses.at(server), signal);
    awaitEnd(server);
}

void TestServer::signal(std::size_t server, int signal) const {
    ::kill(mProcesses.at(server), signal);
}

bool TestServer::isAnswering(std::size_t server) const {
    // A killed server may leave its address file behind, so the file alone proves nothing.
    return mProcesses.at(server) != 0 && fs::exists(folderOf(server) / "data" / "address");
}

void TestServer::awaitEnd(std::size_t server) {
    awaitExit(std::exchange(mProcesses.at(server), 0));
}

void TestServer::restart(std::size_t server) {
    // Does nothing for a server that still has a process id.
    if (mProcesses.at(server) == 0) mProcesses[server] = startServer(server);
}

std::string TestServer::readProxyLog() const {
    if (!mProxy) fail("One server has no proxy in front of it");
    return mProxy->readLog();
}

std::string TestServer::readProxyAccessLog() const {
    if (!mProxy) fail("One server has no proxy in front of it");
    return mProxy->readAccessLog();
}

fs::path TestServer::folderOf(std::size_t server) const {
    // The first server uses the scratch folder itself; the server with index 2 uses "server-2"
    // inside it.
    return server == 0 ? mFolder.getPath() : mFolder / fmt::format("server-{}", server);
}

int TestServer::startServer(std::size_t server) {
    const fs::path folder = folderOf(server);
    const fs::path dataFolder = folder / "data";
    fs::create_directories(folder);
    const fs::path addressFile = dataFolder / "address";
    // An address file from an earlier run would end the wait below before the new process listens.
    fs::remove(addressFile);
    // The port is 0 at the first start, which lets the system pick a free one, and the known port
    // at later starts.
    std::vector<std::string> arguments = {"serve", "--clock", getClockFile(), "--listen",
                                          fmt::format("127.0.0.1:{}", mServerPorts[server])};
    if (mLog == Log::EachLine) arguments.emplace_back("--flush-log");
    std::ranges::copy(storageOptions(), std::back_inserter(arguments));
    // `storageOptions` names the first server's data folder, so the word after "--data" is
    // replaced by this server's own. The test's options are added afterwards and stay as given.
    arguments[std::ranges::find(arguments, "--data") - arguments.begin() + 1] = dataFolder;
    arguments.insert(arguments.end(), mOptions.begin(), mOptions.end());
    // As the operator's unit starts it: on a busy machine the shared database may take longer to connect to than a
    // server's patience at start, which is not what these tests are about.
    if (!mDatabaseName.empty()) arguments.emplace_back("--wait-for-database");
    const int process = spawn(arguments, folder / "log");

    while (!fs::exists(addressFile)) {
        // With WNOHANG, 0 means that the process still runs. Anything else means that it will
        // never write its address, and the log tells why.
        if (waitpid(process, nullptr, WNOHANG) != 0) fail("The test server did not start: " + readFile(folder / "log"));
        std::this_thread::sleep_for(2ms);
    }
    const std::string url = readFile(addressFile);
    // The port is what follows the last colon: an address that ends in ":41873" gives 41873.
    mServerPorts[server] = std::stoi(url.substr(url.rfind(':') + 1));
    return process;
}

std::string TestServer::operate(std::vector<std::string> command) const {
    std::ranges::copy(storageOptions(), std::back_inserter(command));
    // Errors go to the same file as normal output, so the exception below carries the command's
    // own message. Each command overwrites the file.
    const int exitCode = awaitExit(spawn(command, mFolder / "output"));
    std::string output = readFile(mFolder / "output");
    if (exitCode != 0) fail(output);
    return output;
}

ServerClient TestServer::newPlayer(const std::string& name, nlohmann::json profile) const {
    const nlohmann::json credentials = {{"open_udid", "device-" + name}};
    // A null profile, the default, becomes an object here. The name replaces any `playerName` that
    // the profile brought along.
    profile["playerName"] = name;
    ServerClient player = connect();
    // The account has to exist before the login, and the token is still empty during both calls.
    player.id = player.must("POST", "/v1/accounts", {{"credentials", credentials}, {"profile", profile}}).at("_id");
    player.token = player.must("POST", "/v1/login", credentials).at("token");
    return player;
}

ServerClient TestServer::newSocialUser(const std::string& name) const {
    const nlohmann::json credentials = {{"name", name}, {"password", PASSWORD}};
    ServerClient user = connect();
    user.id = user.must("POST", "/social/register", credentials).at("id");
    user.token = user.must("POST", "/social/login", credentials).at("access_token");
    return user;
}

int TestServer::spawn(std::vector<std::string> arguments, const fs::path& output) {
    // The server program is expected in the same folder as the running test program.
    arguments.insert(arguments.begin(), fs::read_symlink("/proc/self/exe").replace_filename("brackmoor-server"));
    // These pointers lead into `arguments`, which must not change from here on; `execv` needs the
    // null at the end. The list is built before `fork` because the child of a program with several
    // threads should not allocate memory.
    std::vector<char*> words;
    words.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);
    if (const int child = fork(); child != 0) return child;

    // Linux kills the child when the thread that forked it ends, so a server must be started from
    // a thread that lives as long as the server is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The original descriptor closes at `execv`, while the copies made by `dup2` stay open as the
    // server's output.
    const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    execv(words.front(), words.data());
    // Reached only if `execv` failed. `_exit` leaves out the exit handlers and buffered output
    // that the child copied from the test program.
    _exit(EXIT_FAILURE);
}

int TestServer::awaitExit(int process) {
    int status = 0;
    waitpid(process, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace brackmoor
