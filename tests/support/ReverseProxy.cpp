#include "support/ReverseProxy.h"

#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto NGINX = "/usr/sbin/nginx";
constexpr uid_t NOBODY = 65534;
constexpr auto START_TIMEOUT = 10s;

/// A socket on 127.0.0.1, bound to the port when it is not 0.
int loopbackSocket(sockaddr_in& address, int port) {
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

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

}  // namespace

bool ReverseProxy::isAvailable() {
    return access(NGINX, X_OK) == 0;
}

ReverseProxy::ReverseProxy(const std::vector<int>& serverPorts) : mPort(freeLoopbackPort()) {
    if (!isAvailable()) fail("nginx is not installed: packages.txt lists it");
    writeConfiguration(serverPorts);
    const bool isRoot = geteuid() == 0;
    for (const fs::path& path : {mFolder.getPath(), mFolder / "nginx.conf", mFolder / "site.conf"}) {
        if (isRoot && chown(path.c_str(), NOBODY, NOBODY) != 0) fail("Cannot hand the proxy its folder");
    }

    const std::string prefix = mFolder.getPath().string() + "/";
    const std::string errorLog = prefix + "error.log";
    if (const int child = fork(); child != 0) {
        mProcess = child;
        awaitListening();
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (isRoot && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(EXIT_FAILURE);
    execl(NGINX, NGINX, "-p", prefix.c_str(), "-c", "nginx.conf", "-e", errorLog.c_str(), nullptr);
    _exit(EXIT_FAILURE);
}

ReverseProxy::~ReverseProxy() {
    if (mProcess == 0) return;
    kill(mProcess, SIGTERM);  // at once: a held push poll would hold up a graceful stop
    waitpid(mProcess, nullptr, 0);
}

/// The operator's file, with these servers and this port, inside what an unprivileged nginx needs of its own.
void ReverseProxy::writeConfiguration(const std::vector<int>& serverPorts) const {
    std::string servers;
    for (const int port : serverPorts) servers += fmt::format("    server 127.0.0.1:{};\n", port);
    std::string site = readFile(BRACKMOOR_PROXY_CONFIGURATION);
    site = std::regex_replace(site, std::regex(R"((    server 127\.0\.0\.1:[0-9]+;\n)+)"), servers);
    site = std::regex_replace(site, std::regex(R"(\n    listen [0-9]+;)"),
                              fmt::format("\n    listen 127.0.0.1:{};", mPort));
    writeFile(mFolder / "site.conf", site);
    writeFile(mFolder / "nginx.conf", R"(daemon off;
worker_processes 1;
pid nginx.pid;
events {
    worker_connections 4096;
}
http {
    access_log off;
    client_body_temp_path body;
    proxy_temp_path proxy;
    fastcgi_temp_path fastcgi;
    uwsgi_temp_path uwsgi;
    scgi_temp_path scgi;
    include site.conf;
}
)");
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
        if (waitpid(mProcess, nullptr, WNOHANG) != 0 || std::chrono::steady_clock::now() > deadline) {
            kill(mProcess, SIGKILL);
            fail("The proxy did not start: " + readFile(mFolder / "error.log"));
        }
        std::this_thread::sleep_for(5ms);
    }
}

}  // namespace brackmoor
