/*
 * Runs a real nginx as a child process of the test, in front of servers on loopback. The
 * constructor picks a port, writes an adapted copy of the operator's configuration into a scratch
 * folder, forks, and returns once the port accepts connections. The child gives up root if it has
 * it, then becomes nginx. Configuration, logs and startup errors all lie in that folder, which is
 * how the parent can read them. The destructor stops the process and reaps it.
 */
#include "support/ReverseProxy.h"

#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <string_view>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto NGINX = "/usr/sbin/nginx";
// Serves as both the user id and the group id.
constexpr uid_t NOBODY = 65534;
constexpr auto START_TIMEOUT = 10s;

/// A socket on 127.0.0.1, bound to the port when it is not 0.
int loopbackSocket(sockaddr_in& address, int port) {
    // Nothing is bound here: the caller passes the filled address to bind, with port 0, or to
    // connect, with the proxy's port.
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

}  // namespace

// Binding to port 0 makes the kernel choose a port, and getsockname tells which. The probe is
// closed again so that nginx can bind the same number.
int freeLoopbackPort() {
    sockaddr_in address{};
    const int probe = loopbackSocket(address, 0);
    socklen_t length = sizeof address;
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket API takes the address by its base
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        fail("Cannot find a free port");
    }
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    close(probe);
    return ntohs(address.sin_port);
}

bool ReverseProxy::isAvailable() {
    return access(NGINX, X_OK) == 0;
}

ReverseProxy::ReverseProxy(const std::vector<int>& serverPorts) : mPort(freeLoopbackPort()) {
    if (!isAvailable()) fail("nginx is not installed: packages.txt lists it");
    writeConfiguration(serverPorts);
    const bool isRoot = geteuid() == 0;
    // Must follow writeConfiguration, as nginx.conf has to exist by now. nginx runs as NOBODY when
    // the test is root, and could not create its logs in a folder that root owns.
    for (const fs::path& path : {mFolder.getPath(), mFolder / "nginx.conf"}) {
        if (isRoot && chown(path.c_str(), NOBODY, NOBODY) != 0) fail("Cannot hand the proxy its folder");
    }

    const std::string prefix = mFolder.getPath().string() + "/";
    const std::string errorLog = prefix + "error.log";
    const std::string startupLog = prefix + "startup.log";
    // The parent leaves through this branch. What follows runs in the child alone, which must end
    // in execl or _exit: returning would run the test a second time.
    if (const int child = fork(); child != 0) {
        mProcess = child;
        awaitListening();
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Started as root, nginx raises its workers' limit on descriptors itself; without root they have what they are
    // given, which here is as many as this machine allows.
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    descriptors.rlim_cur = descriptors.rlim_max;
    setrlimit(RLIMIT_NOFILE, &descriptors);
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (isRoot && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(EXIT_FAILURE);
    const int startLog = open(startupLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Keeps what nginx says before its error log is open, for awaitListening to quote. The
    // duplicate lacks O_CLOEXEC, so it survives execl while startLog itself closes.
    dup2(startLog, STDERR_FILENO);
    // With "daemon off;" nginx stays in the forked process, so mProcess remains the right one to
    // signal and wait for.
    execl(NGINX, NGINX, "-p", prefix.c_str(), "-c", "nginx.conf", "-e", errorLog.c_str(), "-g", "daemon off;", nullptr);
    _exit(EXIT_FAILURE);
}

ReverseProxy::~ReverseProxy() {
    if (mProcess == 0) return;
    kill(mProcess, SIGTERM);  // at once: a held push poll would hold up a graceful stop
    // mFolder is destroyed only after this body, so nginx has ended before its folder goes.
    waitpid(mProcess, nullptr, 0);
}

std::string ReverseProxy::readLog() const {
    return readFile(mFolder / "error.log");
}

std::string ReverseProxy::readAccessLog() const {
    const fs::path log = mFolder / "access.log";
    return fs::exists(log) ? readFile(log) : "";
}

/// The operator's file as it is, with these servers, this port and the scratch folder in place of the machine's, and
/// an access log that tells which servers each request went to and what each took.
void ReverseProxy::writeConfiguration(const std::vector<int>& serverPorts) const {
    std::string configuration = readFile(BRACKMOOR_PROXY_CONFIGURATION);
    constexpr std::string_view NO_ACCESS_LOG = "access_log off;";
    const auto noAccessLog = configuration.find(NO_ACCESS_LOG);
    if (noAccessLog == std::string::npos) fail("The proxy's configuration no longer turns its access log off");
    configuration.replace(noAccessLog, NO_ACCESS_LOG.size(),
                          fmt::format("log_format tries '$remote_addr \"$request\" $status \"$upstream_status\" "
                                      "\"$upstream_response_time\"'; access_log {} tries;",
                                      (mFolder / "access.log").string()));
    const std::regex serverLines(
        R"(( +server 127\.0\.0\.1:)[0-9]+([^;\n]*;\n)(?: +server 127\.0\.0\.1:[0-9]+[^;\n]*;\n)*)");
    std::smatch first;
    if (!std::regex_search(configuration, first, serverLines)) fail("The proxy's configuration lists no server");
    std::string servers;
    // Built before the replacement, since the match refers to the text of configuration, which
    // replace changes.
    for (const int port : serverPorts) servers += fmt::format("{}{}{}", first[1].str(), port, first[2].str());
    configuration.replace(static_cast<std::size_t>(first.position()), static_cast<std::size_t>(first.length()),
                          servers);
    configuration = std::regex_replace(configuration, std::regex(R"(\n( +)listen [0-9]+)"),
                                       fmt::format("\n$1listen 127.0.0.1:{}", mPort));
    const std::string folder = mFolder.getPath().string() + "/";
    for (const char* machines : {"/var/lib/nginx/", "/var/log/nginx/", "/run/"}) {
        configuration = std::regex_replace(configuration, std::regex(machines), folder);
    }
    writeFile(mFolder / "nginx.conf", configuration);
}

void ReverseProxy::awaitListening() const {
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    for (;;) {
        sockaddr_in address{};
        const int probe = loopbackSocket(address, mPort);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API takes the address by its base
        const bool listening = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        if (listening) return;
        // waitpid gives 0 while nginx still runs, so an nginx that exits early, say over a bad
        // configuration, is reported at once and not after START_TIMEOUT.
        if (waitpid(mProcess, nullptr, WNOHANG) != 0 || std::chrono::steady_clock::now() > deadline) {
            kill(mProcess, SIGKILL);
            fail("The proxy did not start: " + readFile(mFolder / "startup.log"));
        }
        std::this_thread::sleep_for(5ms);
    }
}

}  // namespace brackmoor
