#pragma once

#include <filesystem>
#include <vector>

#include "platform/storage/TemporaryFolder.h"

namespace brackmoor {

/// A port on 127.0.0.1 on which nothing listens now.
int freeLoopbackPort();

/// Debian's nginx with the operator's configuration from tools/proxy, in front of servers on loopback: in a scratch
/// folder, on a free port, and as an unprivileged user even when the test is root. It never outlives the test.
class ReverseProxy {
public:
    /// Whether nginx is installed; packages.txt has it.
    static bool isAvailable();

    explicit ReverseProxy(const std::vector<int>& serverPorts);
    ~ReverseProxy();
    ReverseProxy(const ReverseProxy&) = delete;
    ReverseProxy& operator=(const ReverseProxy&) = delete;

    int getPort() const { return mPort; }
    /// nginx's error log, which has what it refused or could not pass on.
    std::string readLog() const;
    /// A line for each request that it has finished: the client's address, the request, its status, then the status
    /// that each server it tried gave, or 502 or 504 where it gave up on one, and the seconds that each took, as nginx
    /// lists them (`127.0.0.2 "GET /v1/me HTTP/1.1" 200 "504, 200" "7.004, 0.012"`).
    std::string readAccessLog() const;

private:
    void writeConfiguration(const std::vector<int>& serverPorts) const;
    void awaitListening() const;

    TemporaryFolder mFolder;
    int mPort = 0;
    int mProcess = 0;
};

}  // namespace brackmoor
