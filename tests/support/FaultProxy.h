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

#include <nlohmann/json.hpp>

namespace brackmoor {

class TestServer;

/// A bad mobile network between a game and the real server, on loopback: a proxy that, from a seed, holds requests
/// past the game's patience and then still delivers them, drops answers after the server has written, answers with an
/// HTML page or a 502 (before or after the server has seen the request), sends a request twice or late so that it
/// lands after a later one, and kills the server and starts it again. Pings and push polls always pass, as they do
/// through the captive portals and gateways that spoil the rest. Answers that pass may still be spoilt in content, as
/// a broken cache or middlebox would: an account's `revision` made -1, "7", 1.5 or null, a number taken out of the
/// account that comes with a 409 or given as text, a push cursor made the largest there is. A share of the answers
/// keeps its connection open for the next request. Every fault is logged, so a failing seed can be read.
///
/// The same seed gives the same fault to the nth request of each method and path.
class FaultProxy {
public:
    struct Settings {
        std::uint64_t seed = 1;
        int patienceMs = 10'000;        ///< the game's: a held request waits longer than this
        int faultPercent = 30;          ///< of the requests that may be spoilt
        int mostRestarts = 3;           ///< of the server
        int keepAlivePercent = 0;       ///< of the answers that pass whole, whose connection stays open
        int oddRevisionPercent = 0;     ///< of the account answers that pass, whose `revision` is made odd
        int damagedRefusalPercent = 0;  ///< of the 409s that pass, whose account loses a number or has it as text
        int mostHugeCursors = 0;        ///< push answers whose cursor is made the largest there is
        /// Whether a write of the profile may land while the game never hears so: dropped, held past its patience,
        /// late, or answered with a page after the server wrote. Where not, its faults all come before the server.
        bool loseAnswersOfProfileWrites = true;
    };

    FaultProxy(TestServer& server, Settings settings);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    /// For `--server` or the `api_address` setting.
    std::string getUrl() const;

    /// While calm, every request reaches the server and every answer the game, though an answer may still be spoilt
    /// in content.
    void setCalm(bool calm);
    /// The next request whose line holds `part`, such as "/scripts/now", is answered 502 without reaching the server,
    /// calm or not.
    void spoilNext(const std::string& part);
    /// The next request whose line holds `part` reaches the server, and its answer is dropped, calm or not.
    void dropNext(const std::string& part);
    /// While refusing, every push poll is answered 400 without reaching the server, as the server answers a cursor
    /// that it never handed out, such as one spoilt on the way; the game then registers again.
    void refusePolls(bool refusing);
    /// While failing, calm or not, every request but pings and push polls is answered 502 without reaching the server,
    /// as where the server's own gateway is down; or only those whose line holds `part`, where one is given.
    void setFailing(bool failing, const std::string& part = "");
    /// The next request of that method whose line holds `part` reaches the server and its answer is dropped, and the
    /// `failures` requests after it but pings and push polls are answered 502 without reaching it, calm or not.
    void outageAfter(const std::string& method, const std::string& part, int failures);
    /// The records that the game sent to that collection, whether or not they reached the server, once each by their
    /// `key`, in the order they were first sent.
    std::vector<nlohmann::json> getSentRecords(const std::string& collection) const;

    /// Until every request that was held back or is to be sent again has reached the server, and the server is up.
    void awaitQuiet();

    /// How often the server has told a poll that notices for the player were dropped, as they are for a player who
    /// has not polled for a while (in real time, which a slow machine stretches) or by a server started afresh.
    int countDroppedNotices() const;

    /// A line for each fault, in the order they were injected.
    std::vector<std::string> getLog() const;

private:
    struct Request {
        int number = 0;
        std::string head;  ///< the request line and the headers, without the blank line
        std::string body;
        std::string describe() const;
    };
    enum class Fault { None, Held, Dropped, HtmlPage, BadGateway, Duplicated, Late, Restarted, PollRefused };
    /// What befalls a request, from the seed.
    struct Fate {
        Fault fault = Fault::None;
        bool afterServer = false;
        int holdMs = 0;
        bool keepAlive = false;
        std::uint64_t damage = 0;  ///< 0 for none
        bool oddRevision = false;
        bool damagedRefusal = false;
    };

    void acceptConnections();
    void serveConnection(int client);
    /// Whether the connection may serve another request.
    bool serveRequest(int client, Request request);
    Fate chooseFate(const Request& request);
    /// The answer as the game gets it: spoilt in content where the fate says so, and kept open or closed.
    std::string deliver(const Request& request, std::string answer, const Fate& fate, bool& keptOpen);
    /// The answer's body spoilt from `damage`; empty where it has nothing to spoil.
    std::string damaged(const Request& request, const std::string& body, int status, const Fate& fate);
    void noteRecord(const Request& request);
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
    bool mRefusingPolls = false;
    std::string mSpoiltPart;
    std::string mDroppedPart;
    int mRequests = 0;
    std::map<std::string, int> mRequestsOfKind;  ///< by method and path
    int mForwarded = 0;                          ///< requests that reached the server, late ones included
    int mPending = 0;                            ///< late deliveries still to be made
    int mRestarts = 0;
    int mHugeCursors = 0;
    bool mFailing = false;
    std::string mFailingPart;
    std::string mOutageMethod;
    std::string mOutagePart;
    int mOutageFailures = 0;
    int mFailuresLeft = 0;                                        ///< of an outage under way
    std::map<std::string, std::vector<nlohmann::json>> mRecords;  ///< sent, by collection
    int mDroppedNotices = 0;                                      ///< polls told so by the server
    std::set<std::string> mRecordKeys;
    std::vector<std::string> mLog;
    std::set<int> mSockets;  ///< open ones, shut when the proxy goes
    std::vector<std::thread> mThreads;
    std::mutex mServerMutex;  ///< held while the server restarts
    bool mRestartAsked = false;
    std::thread mAcceptor;
    std::thread mKeeper;
};

}  // namespace brackmoor
