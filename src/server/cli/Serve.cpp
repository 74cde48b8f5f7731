#include "server/cli/Serve.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "server/backend/BackendRoutes.h"
#include "server/base/Refusal.h"
#include "server/cli/AppSettings.h"
#include "server/cli/FileLock.h"
#include "server/cli/Operator.h"
#include "server/http/HttpServer.h"
#include "server/service/Service.h"
#include "server/social/SocialRoutes.h"
#include "server/storage/OpenStorage.h"

namespace brackmoor::server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto ADDRESS_FILE = "address";
constexpr auto LOG_FILE = "server.log";
constexpr auto SERVER_LOCK = "server.lock";  // held by the one server of the folder
constexpr auto LAUNCH_LOCK = "launch.lock";  // held while a game looks for that server or starts it
constexpr auto GAMES_LOCK = "games.lock";    // shared by the running games

constexpr auto START_TIME_LIMIT = 15s;
constexpr auto FIRST_DATABASE_PAUSE = 1s;
constexpr auto LONGEST_DATABASE_PAUSE = 60s;

/// Every player who waits for a notice holds a connection, so the server takes as many descriptors as it may, and
/// answers how many it got.
std::uint64_t takeOpenFiles(std::uint64_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = wanted == 0 ? limit.rlim_max : std::min<rlim_t>(wanted, limit.rlim_max);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

/// Three quarters of the descriptors may wait for notices; the rest serve reads, writes, logins and the server's own
/// files, however many players are waiting.
ServiceLimits limitsFor(ServiceLimits limits, std::uint64_t openFiles) {
    constexpr std::uint64_t KEPT_FOR_THE_REST = 4;  // a quarter
    if (limits.heldPolls == PushHub::UNLIMITED) limits.heldPolls = openFiles - openFiles / KEPT_FOR_THE_REST;
    fmt::print("{} open files, at most {} held polls\n", openFiles, limits.heldPolls);
    return limits;
}

std::vector<Route> allRoutes() {
    std::vector<Route> routes = backendRoutes();
    std::ranges::copy(socialRoutes(), std::back_inserter(routes));
    return routes;
}

void publishAddress(const fs::path& folder, const std::string& url) {
    std::ofstream(folder / "address.new") << url << '\n';
    fs::rename(folder / "address.new", folder / ADDRESS_FILE);
    fmt::print("serving {} at {}\n", folder.string(), url);
}

/// Starts a server in a session of its own, so that Ctrl+C in one game's terminal does not take it from the others.
void startInBackground(const fs::path& folder) {
    const fs::path program = fs::read_symlink("/proc/self/exe");
    if (fork() != 0) return;

    setsid();
    const int log = open((folder / LOG_FILE).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, 0);
    execl(program.c_str(), program.c_str(), "serve", "--data", folder.c_str(), "--listen", "127.0.0.1:0",
          "--while-played", nullptr);
    _exit(EXIT_FAILURE);
}

/// Empty when the server did not come up.
std::string joinOrStartServer(const fs::path& folder) {
    FileLock launch(folder / LAUNCH_LOCK);
    launch.take();
    if (const bool nobodyServes = FileLock(folder / SERVER_LOCK).tryTake(); nobodyServes) {
        fs::remove(folder / ADDRESS_FILE);
        startInBackground(folder);
    }

    std::string url;
    const auto deadline = std::chrono::steady_clock::now() + START_TIME_LIMIT;
    while (!std::getline(std::ifstream(folder / ADDRESS_FILE), url)) {
        if (waitpid(-1, nullptr, WNOHANG) > 0 || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(5ms);
    }
    return url;
}

/// Opens the storage, gets it ready and starts the service on it. A database that is still starting, or has no
/// connection to spare, may be there a moment later: where asked, each failure is said in the log and the next try
/// comes twice as late as the last, so that many servers waiting for one database do not hammer it.
std::unique_ptr<Service> openWaiting(const std::function<std::unique_ptr<Service>()>& open, bool waitForDatabase) {
    auto pause = std::chrono::seconds(FIRST_DATABASE_PAUSE);
    for (;;) {
        try {
            return open();
        } catch (const StorageUnavailable& error) {
            if (!waitForDatabase) throw;
            fmt::print(stderr, "{}: trying again in {} s\n", error.what(), pause.count());
            std::fflush(stderr);
            std::this_thread::sleep_for(pause);
            pause = std::min<std::chrono::seconds>(pause * 2, LONGEST_DATABASE_PAUSE);
        }
    }
}

}  // namespace

void serve(const ServeOptions& options) {
    // Then whoever reads the log finds every answer in it before its client has it.
    if (options.flushLog) std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    const fs::path& folder = options.dataFolder;
    // Once taken, the games' lock is kept to the very end: a game that starts meanwhile waits and gets a new server.
    FileLock games(folder / GAMES_LOCK);
    FileLock ownership(folder / SERVER_LOCK);
    if (!ownership.tryTake()) throw std::runtime_error("a server is already running on " + folder.string());
    fs::remove(folder / ADDRESS_FILE);

    // The connection that seeds the data serves on as the service's first, so that the server never holds more
    // connections than it says, not even for a moment at start.
    std::unique_ptr<Storage> storage;
    const auto connect = [&] { return storage ? std::move(storage) : openStorage(folder, options.databaseUrl); };
    // Servers that start at once on a new database may each find it unseeded; one sows, and the others then find it
    // sown.
    const auto seed = [&] { storage->transact([&] { Operator(*storage).seed(); }); };
    std::optional<ServiceLimits> limits;
    std::unique_ptr<Service> service = openWaiting(
        [&] {
            storage = openStorage(folder, options.databaseUrl);
            try {
                seed();
            } catch (const Refusal& refusal) {
                if (refusal.getStatus() != Status::Conflict) throw;
                seed();
            }
            // Said only once the data has been found sound, so that a refusal to start stays one line.
            if (!limits) {
                limits = limitsFor(options.limits, takeOpenFiles(options.openFiles));
                if (!options.databaseUrl.empty()) limits->writers = SHARED_DATABASE_WRITERS;
            }
            return std::make_unique<Service>(allRoutes(), loadAppKeys(), Clock(options.clockFile), connect, *limits);
        },
        options.waitForDatabase);

    // Listening only once the service is up, so that a proxy passes over a server that waits for its database.
    HttpServer http(options.listenAddress, std::chrono::milliseconds(options.patienceMs),
                    options.connectionsPerAddress);
    publishAddress(folder, http.getLocalUrl());
    http.run([&](Request request, Responder respond) { service->handle(std::move(request), std::move(respond)); },
             [&] {
                 service->tick();
                 return !(options.whilePlayed && games.tryTake());
             },
             [&] { service->release(); });
    fs::remove(folder / ADDRESS_FILE);
    // Whatever the service still answers as it ends goes out before the connections close.
    service.reset();
    http.drain();
    fmt::print("stopped\n");
}

void launchWithServer(const fs::path& dataFolder, std::vector<std::string> command) {
    FileLock games(dataFolder / GAMES_LOCK);
    games.share();
    if (const std::string url = joinOrStartServer(dataFolder); !url.empty()) {
        setenv("BRACKMOOR_API_ADDRESS", url.c_str(), /*overwrite=*/1);
    } else {
        fmt::print(stderr, "The local server did not start: see {}\n", (dataFolder / LOG_FILE).string());
    }

    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execvp(arguments.front(), arguments.data());
    throw std::system_error(errno, std::generic_category(), command.front());
}

}  // namespace brackmoor::server
