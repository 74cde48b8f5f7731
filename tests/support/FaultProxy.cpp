#include "support/FaultProxy.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "support/Loopback.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view END_OF_HEAD = "\r\n\r\n";

// NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket API takes the address by its base
/// -1 when nothing listens there.
int connectTo(int port) {
    const int upstream = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    if (connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return upstream;
    close(upstream);
    return -1;
}
// NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)

bool sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

/// Appends what has arrived; false at the end of the stream.
bool receiveMore(int socket, std::string& buffer) {
    char bytes[16 * 1024];
    const auto received = recv(socket, bytes, sizeof bytes, 0);
    if (received <= 0) return false;
    buffer.append(bytes, static_cast<std::size_t>(received));
    return true;
}

std::size_t contentLength(std::string_view head) {
    for (const auto& line : split(std::string(head), '\n')) {
        const auto colon = line.find(':');
        if (colon == std::string::npos || toLowerCase(line.substr(0, colon)) != "content-length") continue;
        return std::stoul(line.substr(colon + 1));
    }
    return 0;
}

/// The head with "Connection: close", so that the server's answer ends where its stream does.
std::string closingHead(std::string_view head) {
    std::string rewritten;
    for (const auto& line : split(std::string(head), '\n')) {
        if (toLowerCase(line).starts_with("connection:")) continue;
        rewritten += line + '\n';
    }
    while (rewritten.ends_with('\n') || rewritten.ends_with('\r')) rewritten.pop_back();
    return rewritten + "\r\nConnection: close";
}

/// The method and the path, with the ids that the server chose left out.
std::string kindOf(const std::string& requestLine) {
    const auto path = requestLine.substr(0, requestLine.find_first_of("? ", requestLine.find(' ') + 1));
    std::string kind;
    for (const auto& part : split(path, '/')) {
        const bool isId = part.size() >= 16 && part.find_first_not_of("0123456789abcdef") == std::string::npos;
        kind += (kind.empty() ? "" : "/") + (isId ? std::string("{id}") : part);
    }
    return kind;
}

std::string statusOf(std::string_view answer) {
    if (answer.empty()) return "no answer";
    const auto line = answer.substr(0, answer.find('\r'));
    const auto space = line.find(' ');
    return space == std::string_view::npos ? std::string(line) : std::string(line.substr(space + 1, 3));
}

std::string spoiltAnswer(int status, std::string_view body) {
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: text/html\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                       status, status == 200 ? "OK" : "Bad Gateway", body.size(), body);
}

constexpr std::string_view PORTAL_PAGE =
    "<!DOCTYPE html><html><head><title>Welcome</title></head><body><p>Sign in to use this network.</p></body></html>";
constexpr std::string_view GATEWAY_PAGE = "<html><body><h1>502 Bad Gateway</h1></body></html>";

}  // namespace

std::string FaultProxy::Request::describe() const {
    const auto line = head.substr(0, head.find('\r'));
    return fmt::format("#{} {}", number, line.substr(0, line.rfind(' ')));
}

FaultProxy::FaultProxy(TestServer& server, Settings settings)
    : mServer(server),
      mSettings(settings),
      mUpstreamPort(server.getServerPorts().front()),
      mListener(listenOnLoopback(mPort)) {
    mAcceptor = std::thread([this] { acceptConnections(); });
    mKeeper = std::thread([this] { keepServer(); });
}

FaultProxy::~FaultProxy() {
    std::vector<std::thread> threads;
    {
        const std::scoped_lock lock(mMutex);
        mStopping = true;
        for (const int socket : mSockets) shutdown(socket, SHUT_RDWR);
        shutdown(mListener, SHUT_RDWR);
    }
    mChanged.notify_all();
    mAcceptor.join();
    mKeeper.join();
    {
        const std::scoped_lock lock(mMutex);
        threads = std::move(mThreads);
    }
    for (auto& thread : threads) thread.join();
    close(mListener);
}

std::string FaultProxy::getUrl() const {
    return fmt::format("http://127.0.0.1:{}", mPort);
}

void FaultProxy::setCalm(bool calm) {
    const std::scoped_lock lock(mMutex);
    mCalm = calm;
}

void FaultProxy::spoilNext(const std::string& part) {
    const std::scoped_lock lock(mMutex);
    mSpoiltPart = part;
}

void FaultProxy::dropNext(const std::string& part) {
    const std::scoped_lock lock(mMutex);
    mDroppedPart = part;
}

void FaultProxy::awaitQuiet() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mPending == 0 || mStopping; });
    lock.unlock();
    const std::scoped_lock restarted(mServerMutex);
}

std::vector<std::string> FaultProxy::getLog() const {
    const std::scoped_lock lock(mMutex);
    return mLog;
}

void FaultProxy::startThread(std::function<void()> work) {
    const std::scoped_lock lock(mMutex);
    if (!mStopping) mThreads.emplace_back(std::move(work));
}

void FaultProxy::watch(int socket) {
    const std::scoped_lock lock(mMutex);
    mSockets.insert(socket);
    if (mStopping) shutdown(socket, SHUT_RDWR);
}

void FaultProxy::unwatch(int socket) {
    {
        const std::scoped_lock lock(mMutex);
        mSockets.erase(socket);
    }
    close(socket);
}

void FaultProxy::log(const Request& request, const std::string& fault, const std::string& detail) {
    const std::scoped_lock lock(mMutex);
    mLog.push_back(request.describe() + ": " + fault + (detail.empty() ? "" : ", " + detail));
}

void FaultProxy::acceptConnections() {
    for (;;) {
        const int client = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            const std::scoped_lock lock(mMutex);
            if (mStopping) return;
            continue;
        }
        watch(client);
        startThread([this, client] { serveConnection(client); });
    }
}

void FaultProxy::serveConnection(int client) {
    std::string buffer;
    for (;;) {
        std::size_t headEnd = 0;
        while ((headEnd = buffer.find(END_OF_HEAD)) == std::string::npos)
            if (!receiveMore(client, buffer)) return unwatch(client);
        Request request;
        request.head = buffer.substr(0, headEnd);
        const std::size_t bodyStart = headEnd + END_OF_HEAD.size();
        const std::size_t length = contentLength(request.head);
        while (buffer.size() < bodyStart + length)
            if (!receiveMore(client, buffer)) return unwatch(client);
        request.body = buffer.substr(bodyStart, length);
        buffer.erase(0, bodyStart + length);
        {
            const std::scoped_lock lock(mMutex);
            request.number = ++mRequests;
        }
        // Every answer says "Connection: close", so the game opens a connection for its next request.
        serveRequest(client, std::move(request));
        return unwatch(client);
    }
}

FaultProxy::Fault FaultProxy::chooseFault(const Request& request, bool& afterServer, int& holdMs) {
    const std::scoped_lock lock(mMutex);
    const auto line = request.head.substr(0, request.head.find('\r'));
    if (!mSpoiltPart.empty() && line.find(mSpoiltPart) != std::string::npos) {
        mSpoiltPart.clear();
        return Fault::BadGateway;
    }
    if (!mDroppedPart.empty() && line.find(mDroppedPart) != std::string::npos) {
        mDroppedPart.clear();
        return Fault::Dropped;
    }
    const bool alwaysPasses =
        request.head.find("/ping ") != std::string::npos || request.head.find("/push/") != std::string::npos;
    if (mCalm || alwaysPasses) return Fault::None;

    // By the request's kind and how many of that kind came before, which the order of arrival does not change.
    const auto kind = kindOf(line);
    const auto ordinal = static_cast<std::uint64_t>(++mRequestsOfKind[kind]);
    std::mt19937_64 chance(mSettings.seed * 0x9E3779B97F4A7C15ULL ^ std::hash<std::string>()(kind) ^ ordinal);
    if (static_cast<int>(chance() % 100) >= mSettings.faultPercent) return Fault::None;
    afterServer = chance() % 2 == 0;
    holdMs = mSettings.patienceMs + static_cast<int>(chance() % static_cast<std::uint64_t>(mSettings.patienceMs)) +
             mSettings.patienceMs / 2;
    constexpr Fault FAULTS[] = {Fault::Held,       Fault::Dropped, Fault::HtmlPage, Fault::BadGateway,
                                Fault::Duplicated, Fault::Late,    Fault::Restarted};
    Fault fault = FAULTS[chance() % std::size(FAULTS)];
    if (fault == Fault::Restarted && mRestarts >= mSettings.mostRestarts) fault = Fault::Dropped;
    if (fault == Fault::Restarted) ++mRestarts;
    if (fault == Fault::Held) ++mPending;
    return fault;
}

void FaultProxy::serveRequest(int client, Request request) {
    bool afterServer = false;
    int holdMs = 0;
    const Fault fault = chooseFault(request, afterServer, holdMs);
    switch (fault) {
        case Fault::None: sendAll(client, forward(request)); return;
        case Fault::Held: {
            {
                std::unique_lock lock(mMutex);
                mChanged.wait_for(lock, std::chrono::milliseconds(holdMs), [this] { return mStopping; });
            }
            const auto answer = forward(request);
            log(request, "held", fmt::format("delivered after {} ms: {}", holdMs, statusOf(answer)));
            sendAll(client, answer);
            {
                const std::scoped_lock lock(mMutex);
                --mPending;
            }
            mChanged.notify_all();
            return;
        }
        case Fault::Dropped: log(request, "dropped", "the server answered " + statusOf(forward(request))); return;
        case Fault::HtmlPage:
        case Fault::BadGateway: {
            const bool portal = fault == Fault::HtmlPage;
            const auto server = afterServer ? statusOf(forward(request)) : std::string("never sent");
            log(request, portal ? "portal page" : "bad gateway", "the server: " + server);
            sendAll(client, portal ? spoiltAnswer(200, PORTAL_PAGE) : spoiltAnswer(502, GATEWAY_PAGE));
            return;
        }
        case Fault::Duplicated: {
            const auto answer = forward(request);
            log(request, "duplicated", "first " + statusOf(answer) + ", the copy comes late");
            sendAll(client, answer);
            deliverLate(std::move(request));
            return;
        }
        case Fault::Late:
            log(request, "late", "no answer, delivered after a later request");
            deliverLate(std::move(request));
            return;
        case Fault::Restarted: restartServer(request, afterServer); return;
    }
}

std::string FaultProxy::forward(const Request& request) {
    const int upstream = connectTo(mUpstreamPort);
    if (upstream < 0) return "";
    watch(upstream);
    std::string answer;
    if (sendAll(upstream, closingHead(request.head) + std::string(END_OF_HEAD) + request.body)) {
        while (receiveMore(upstream, answer)) {
        }
    }
    unwatch(upstream);
    if (!answer.empty()) {
        const std::scoped_lock lock(mMutex);
        ++mForwarded;
    }
    mChanged.notify_all();
    return answer;
}

void FaultProxy::deliverLate(Request request) {
    int forwardedBefore = 0;
    {
        const std::scoped_lock lock(mMutex);
        forwardedBefore = mForwarded;
        ++mPending;
    }
    startThread([this, forwardedBefore, request = std::move(request)] {
        {
            std::unique_lock lock(mMutex);
            mChanged.wait_for(lock, std::chrono::milliseconds(3 * mSettings.patienceMs),
                              [&] { return mStopping || mForwarded > forwardedBefore; });
        }
        log(request, "delivered late", statusOf(forward(request)));
        {
            const std::scoped_lock lock(mMutex);
            --mPending;
        }
        mChanged.notify_all();
    });
}

void FaultProxy::restartServer(const Request& request, bool afterSending) {
    const std::scoped_lock restarting(mServerMutex);
    if (afterSending) {
        // The request is on its way when the server dies: it may or may not have been carried out.
        if (const int upstream = connectTo(mUpstreamPort); upstream >= 0) {
            sendAll(upstream, closingHead(request.head) + std::string(END_OF_HEAD) + request.body);
            close(upstream);
        }
    }
    mServer.stop(SIGKILL);
    log(request, "server killed", afterSending ? "as the request reached it" : "before the request");
    std::unique_lock lock(mMutex);
    mRestartAsked = true;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return !mRestartAsked || mStopping; });
}

void FaultProxy::keepServer() {
    for (std::unique_lock lock(mMutex);;) {
        mChanged.wait(lock, [this] { return mRestartAsked || mStopping; });
        if (mStopping) return;
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(mSettings.patienceMs / 2));
        try {
            mServer.start();
        } catch (const std::exception& error) {
            const std::scoped_lock logging(mMutex);
            mLog.push_back(std::string("The server did not start again: ") + error.what());
        }
        lock.lock();
        mRestartAsked = false;
        mChanged.notify_all();
    }
}

}  // namespace brackmoor
