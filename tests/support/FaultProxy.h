#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace brackmoor {

class TestServer;

/// A bad mobile network between a game and the real server, on loopback: a proxy that, from a seed, holds requests
/// past the game's patience and then still delivers them, drops answers after the server has written, answers with an
/// HTML page or a 502 (before or after the server has seen the request), sends a request twice or late so that it
/// lands after a later one, and kills the server and starts it again. Pings and push polls always pass, as they do
/// through the captive portals and gateways that spoil the rest. Every fault is logged, so a failing seed can be read.
///
/// The same seed gives the same fault to the nth request of each method and path. While calm, everything passes.
class FaultProxy {
public:
    struct Settings {
        std::uint64_t seed = 1;
        int patienceMs = 10'000;  ///< the game's: a held request waits longer than this
        int faultPercent = 30;    ///< of the requests that may be spoilt
        int mostRestarts = 3;     ///< of the server
    };

    FaultProxy(TestServer& server, Settings settings);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    /// For `--server` or the `api_address` setting.
    std::string getUrl() const;

    void setCalm(bool calm);
    /// The next request whose line holds `part`, such as "/scripts/now", is answered 502 without reaching the server,
    /// calm or not.
    void spoilNext(const std::string& part);
    /// The next request whose line holds `part` reaches the server, and its answer is dropped, calm or not.
    void dropNext(const std::string& part);
    /// Until every request that was held back or is to be sent again has reached the server, and the server is up.
    void awaitQuiet();

    /// A line for each fault, in the order they were injected.
    std::vector<std::string> getLog() const;

private:
    struct Request {
        int number = 0;
        std::string head;  ///< the request line and the headers, without the blank line
        std::string body;
        std::string describe() const;
    };
    enum class Fault { None, Held, Dropped, HtmlPage, BadGateway, Duplicated, Late, Restarted };

    void acceptConnections();
    void serveConnection(int client);
    void serveRequest(int client, Request request);
    Fault chooseFault(const Request& request, bool& afterServer, int& holdMs);
    /// The server's whole answer, or empty when there was none.
    std::string forward(const Request& request);
    /// Delivers the request once a later one has been forwarded, or after a while; its answer goes nowhere.
    void deliverLate(Request request);
    void restartServer(const Request& request, bool afterSending);
    /// The server is started from this one thread, which lives as long as the proxy: a server dies with the thread that
    /// started it.
    void keepServer();
    void log(const Request& request, const std::string& fault, const std::string& detail = "");
    void startThread(std::function<void()> work);
    void watch(int socket);
    void unwatch(int socket);

    TestServer& mServer;
    const Settings mSettings;
    const int mUpstreamPort;  ///< the server keeps it across a restart
    int mPort = 0;            ///< before the listener, which sets it
    int mListener = -1;

    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    bool mStopping = false;
    bool mCalm = false;
    std::string mSpoiltPart;
    std::string mDroppedPart;
    int mRequests = 0;
    std::map<std::string, int> mRequestsOfKind;  ///< by method and path
    int mForwarded = 0;                          ///< requests that reached the server, late ones included
    int mPending = 0;                            ///< late deliveries still to be made
    int mRestarts = 0;
    std::vector<std::string> mLog;
    std::set<int> mSockets;  ///< open ones, shut when the proxy goes
    std::vector<std::thread> mThreads;
    std::mutex mServerMutex;  ///< held while the server restarts
    bool mRestartAsked = false;
    std::thread mAcceptor;
    std::thread mKeeper;
};

}  // namespace brackmoor
