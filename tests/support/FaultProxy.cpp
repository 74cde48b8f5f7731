/*
 * Stands between a game and a TestServer on loopback and relays, delays, spoils or loses HTTP
 * requests by a fate drawn from the seed. An acceptor thread starts a thread per client
 * connection; that cuts requests out of the stream and hands them to serveRequest, which chooses
 * the fate and passes through forward and deliver where the server is to answer. A keeper thread
 * starts the server again when asked. The threads share their state under mMutex and wait on
 * mChanged. The mutex is not recursive, and log, watch, unwatch, startThread and forward take it
 * themselves, so they are called without it.
 */
#include "support/FaultProxy.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <limits>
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
    // The caller owns the returned socket and has to close it; a failed one is closed here.
    if (connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return upstream;
    close(upstream);
    return -1;
}
// NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)

bool sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take a part only: of 100 bytes it may accept 60, and the loop goes on with the
        // other 40. MSG_NOSIGNAL turns a peer that has gone into an error here, where SIGPIPE
        // would end the whole test process.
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
    // An error counts as the end too, such as a connection reset by the peer.
    if (received <= 0) return false;
    buffer.append(bytes, static_cast<std::size_t>(received));
    return true;
}

// The length of the body that follows the head, 0 without such a header. The lines keep their
// '\r', which does no harm: from "Content-Length: 42\r" stoul gets " 42\r", skips the space and
// stops at the '\r' with 42.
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
    // Ends without a line break, as Request::head does: forward adds END_OF_HEAD, which closes
    // this last header and the head.
    return rewritten + "\r\nConnection: close";
}

/// The method and the path, with the ids that the server chose left out.
std::string kindOf(const std::string& requestLine) {
    // The search starts behind the method's space, so the cut falls at the query or before the
    // protocol. "GET /v1/items/0123456789abcdef/parts?n=2 HTTP/1.1" gives "GET
    // /v1/items/{id}/parts".
    const auto path = requestLine.substr(0, requestLine.find_first_of("? ", requestLine.find(' ') + 1));
    std::string kind;
    for (const auto& part : split(path, '/')) {
        // An id is 16 or more lower-case hex digits. Left in, ids that differ from run to run
        // would change the hash in chooseFate, and the same seed would no longer give the same
        // faults.
        const bool isId = part.size() >= 16 && part.find_first_not_of("0123456789abcdef") == std::string::npos;
        kind += (kind.empty() ? "" : "/") + (isId ? std::string("{id}") : part);
    }
    return kind;
}

// The status for the log: "HTTP/1.1 409 Conflict" gives "409", an empty answer gives "no answer".
std::string statusOf(std::string_view answer) {
    if (answer.empty()) return "no answer";
    const auto line = answer.substr(0, answer.find('\r'));
    const auto space = line.find(' ');
    return space == std::string_view::npos ? std::string(line) : std::string(line.substr(space + 1, 3));
}

// 0 where there is no status to read: "no answer" is not three characters long.
int statusNumberOf(std::string_view answer) {
    const auto status = statusOf(answer);
    return status.size() == 3 && std::isdigit(static_cast<unsigned char>(status[0])) ? std::stoi(status) : 0;
}

/// The head of an answer without its framing, and its body; false when the answer is not one whole answer.
bool splitAnswer(const std::string& answer, std::string& head, std::string& body) {
    const auto end = answer.find(END_OF_HEAD);
    if (end == std::string::npos) return false;
    body = answer.substr(end + END_OF_HEAD.size());
    head.clear();
    for (const auto& line : split(answer.substr(0, end), '\n')) {
        const auto name = toLowerCase(line.substr(0, line.find(':')));
        // A chunked body cannot be sent on under the Content-Length that deliver writes, so such
        // an answer is left as it is.
        if (name == "transfer-encoding") return false;
        // Both are written anew by deliver, since the body may change its size and the connection
        // its fate. The status line has no such name and stays in the head.
        if (name == "connection" || name == "content-length") continue;
        head += line.ends_with('\r') ? line.substr(0, line.size() - 1) + "\r\n" : line + "\r\n";
    }
    return true;
}

// A complete answer that never came from the server. The length is the body's own, so the game
// reads a well-formed answer with unexpected content.
std::string spoiltAnswer(int status, std::string_view body) {
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: text/html\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                       status, status == 200 ? "OK" : "Bad Gateway", body.size(), body);
}

constexpr std::string_view POLL_REFUSAL =
    R"({"error":"the cursor is beyond every one that the server has handed out: register again"})";

// Built here so that the poll need not reach the server.
std::string refusedPoll() {
    return fmt::format(
        "HTTP/1.1 400 Bad Request\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: "
        "close\r\n\r\n{}",
        POLL_REFUSAL.size(), POLL_REFUSAL);
}

constexpr std::string_view PORTAL_PAGE =
    "<!DOCTYPE html><html><head><title>Welcome</title></head><body><p>Sign in to use this network.</p></body></html>";
constexpr std::string_view GATEWAY_PAGE = "<html><body><h1>502 Bad Gateway</h1></body></html>";

}  // namespace

// For the log: request 7 with the line "POST /v1/items HTTP/1.1" becomes "#7 POST /v1/items".
// Cutting at the last space drops the protocol and keeps the query.
std::string FaultProxy::Request::describe() const {
    const auto line = head.substr(0, head.find('\r'));
    return fmt::format("#{} {}", number, line.substr(0, line.rfind(' ')));
}

FaultProxy::FaultProxy(TestServer& server, Settings settings)
    : mServer(server),
      mSettings(settings),
      mUpstreamPort(server.getServerPorts().front()),
      mListener(listenOnLoopback(mPort)) {
    // The threads start in the body, when all members are initialised: they use the mutex and the
    // condition at once.
    mAcceptor = std::thread([this] { acceptConnections(); });
    mKeeper = std::thread([this] { keepServer(); });
}

FaultProxy::~FaultProxy() {
    std::vector<std::thread> threads;
    {
        const std::scoped_lock lock(mMutex);
        mStopping = true;
        // shutdown wakes the threads blocked in recv or send, but leaves the descriptors open; the
        // threads close them in unwatch.
        for (const int socket : mSockets) shutdown(socket, SHUT_RDWR);
        shutdown(mListener, SHUT_RDWR);
    }
    mChanged.notify_all();
    // Joined without the mutex, which the threads need in order to end.
    mAcceptor.join();
    mKeeper.join();
    {
        const std::scoped_lock lock(mMutex);
        // Complete by now: startThread adds nothing once mStopping is set. The threads are joined
        // from a local list because they still take mMutex on their way out.
        threads = std::move(mThreads);
    }
    for (auto& thread : threads) thread.join();
    // Closed last, when the acceptor no longer uses the descriptor.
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

void FaultProxy::refusePolls(bool refusing) {
    const std::scoped_lock lock(mMutex);
    mRefusingPolls = refusing;
}

void FaultProxy::awaitQuiet() {
    std::unique_lock lock(mMutex);
    // mStopping ends the wait as well, since startThread then drops work whose delivery is already
    // counted in mPending.
    mChanged.wait(lock, [this] { return mPending == 0 || mStopping; });
    // mMutex has to be free before mServerMutex is taken: restartServer holds mServerMutex while
    // it locks mMutex, and the opposite order here could deadlock. Getting mServerMutex means that
    // no restart is under way.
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
    // A socket that arrives after the destructor went through mSockets would otherwise keep its
    // thread blocked, and the join would not return.
    if (mStopping) shutdown(socket, SHUT_RDWR);
}

void FaultProxy::unwatch(int socket) {
    {
        const std::scoped_lock lock(mMutex);
        // Taken out before it is closed: the system may give the number to a new descriptor at
        // once, and the destructor would then shut down the wrong one.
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
        // The destructor's shutdown of the listener makes accept4 fail, and mStopping tells that
        // end from a passing failure, which is tried again.
        if (client < 0) {
            const std::scoped_lock lock(mMutex);
            if (mStopping) return;
            continue;
        }
        // Watched before its thread starts, so that the destructor can wake the thread from its
        // first recv.
        watch(client);
        startThread([this, client] { serveConnection(client); });
    }
}

void FaultProxy::serveConnection(int client) {
    std::string buffer;
    for (;;) {
        // A request may arrive in pieces, or together with the start of the next. With a head of
        // 40 bytes and a Content-Length of 5, the body starts at 44 and the request is whole at 49
        // bytes; what lies beyond stays in the buffer for the next turn. A client that leaves
        // before that ends the connection without a number or a log line.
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
        // An answer kept open says so; every other says "Connection: close", and the game opens a new connection.
        if (!serveRequest(client, std::move(request))) return unwatch(client);
    }
}

void FaultProxy::setFailing(bool failing, const std::string& part) {
    const std::scoped_lock lock(mMutex);
    mFailing = failing;
    mFailingPart = part;
}

void FaultProxy::outageAfter(const std::string& method, const std::string& part, int failures) {
    const std::scoped_lock lock(mMutex);
    // With the space, "PUT" matches the method as a whole at the start of the request line.
    mOutageMethod = method + ' ';
    mOutagePart = part;
    // Kept apart from mFailuresLeft, which chooseFate sets when the matching request comes: until
    // then nothing fails.
    mOutageFailures = failures;
}

std::vector<nlohmann::json> FaultProxy::getSentRecords(const std::string& collection) const {
    const std::scoped_lock lock(mMutex);
    const auto found = mRecords.find(collection);
    return found == mRecords.end() ? std::vector<nlohmann::json>{} : found->second;
}

void FaultProxy::noteRecord(const Request& request) {
    const auto line = request.head.substr(0, request.head.find('\r'));
    constexpr std::string_view PREFIX = "/data/";
    const auto at = line.find(PREFIX);
    // Other requests carry no record and are passed over, as are bodies below that are not an
    // object with a text key.
    if (!line.starts_with("POST ") || at == std::string::npos) return;
    const auto collection =
        line.substr(at + PREFIX.size(), line.find_first_of("/? ", at + PREFIX.size()) - at - PREFIX.size());
    // Without exceptions a malformed body gives a discarded value, which is not an object.
    const auto record = nlohmann::json::parse(request.body, nullptr, /*allow_exceptions=*/false);
    if (!record.is_object() || !record.contains("key") || !record["key"].is_string()) return;
    const std::scoped_lock lock(mMutex);
    // The collection is part of the key, so equal keys in two collections both count. When the
    // game sends a record again, insert finds its key and the first version stays.
    if (mRecordKeys.insert(collection + '/' + record["key"].get<std::string>()).second) {
        mRecords[collection].push_back(record);
    }
}

FaultProxy::Fate FaultProxy::chooseFate(const Request& request) {
    const std::scoped_lock lock(mMutex);
    const auto line = request.head.substr(0, request.head.find('\r'));
    // The faults that a test asks for come before the drawn ones. They return before
    // mRequestsOfKind is raised, so a request that meets one takes no ordinal from those after it.
    if (!mSpoiltPart.empty() && line.find(mSpoiltPart) != std::string::npos) {
        mSpoiltPart.clear();
        return {.fault = Fault::BadGateway};
    }
    if (!mDroppedPart.empty() && line.find(mDroppedPart) != std::string::npos) {
        mDroppedPart.clear();
        return {.fault = Fault::Dropped};
    }
    const bool isPush = request.head.find("/push/") != std::string::npos;
    if (mRefusingPolls && line.starts_with("POST ") && line.find("/push/poll ") != std::string::npos) {
        return {.fault = Fault::PollRefused};
    }
    // Pings and pushes neither use up mFailuresLeft nor meet drawn faults, though a push answer
    // may still have its cursor spoilt.
    const bool alwaysPasses = request.head.find("/ping ") != std::string::npos || isPush;
    if (!mOutagePart.empty() && line.starts_with(mOutageMethod) && line.find(mOutagePart) != std::string::npos) {
        mOutagePart.clear();
        // With 2 failures, this request is dropped after the server has answered, the next two
        // that are neither ping nor push get a 502, and the one after them meets the usual choice.
        mFailuresLeft = mOutageFailures;
        return {.fault = Fault::Dropped};
    }
    if (!alwaysPasses && mFailuresLeft > 0) {
        --mFailuresLeft;
        return {.fault = Fault::BadGateway};
    }
    if (!alwaysPasses && mFailing && line.find(mFailingPart) != std::string::npos) return {.fault = Fault::BadGateway};

    // By the request's kind and how many of that kind came before, which the order of arrival does not change.
    const auto kind = kindOf(line);
    const auto ordinal = static_cast<std::uint64_t>(++mRequestsOfKind[kind]);
    // A generator of its own for each request, so that threads running side by side cannot change
    // one another's draws. The draws below keep a fixed order: a new one in between would change
    // the later choices of every seed.
    std::mt19937_64 chance(mSettings.seed * 0x9E3779B97F4A7C15ULL ^ std::hash<std::string>()(kind) ^ ordinal);
    Fate fate;
    fate.keepAlive = static_cast<int>(chance() % 100) < mSettings.keepAlivePercent &&
                     toLowerCase(request.head).find("connection: close") == std::string::npos;
    // A push answer is spoilt only so many times, and more often: the game polls far less than it writes.
    const int cursorPercent = isPush && mHugeCursors < mSettings.mostHugeCursors ? 25 : 0;
    // The lowest bit is set so that damage is never 0; damaged chooses by higher bits.
    fate.damage = chance() | 1;
    fate.oddRevision = static_cast<int>(chance() % 100) < (isPush ? cursorPercent : mSettings.oddRevisionPercent);
    fate.damagedRefusal = static_cast<int>(chance() % 100) < mSettings.damagedRefusalPercent;
    // Calm is a network that carries every request: what it carries may still be spoilt.
    if (mCalm || alwaysPasses || static_cast<int>(chance() % 100) >= mSettings.faultPercent) return fate;
    fate.afterServer = chance() % 2 == 0;
    // From 1.5 to just under 2.5 times the patience: with 10 000 ms and a draw of 3 000, the hold
    // is 18 000 ms. patienceMs is a divisor here and must be above 0.
    fate.holdMs = mSettings.patienceMs + static_cast<int>(chance() % static_cast<std::uint64_t>(mSettings.patienceMs)) +
                  mSettings.patienceMs / 2;
    constexpr Fault FAULTS[] = {Fault::Held,       Fault::Dropped, Fault::HtmlPage, Fault::BadGateway,
                                Fault::Duplicated, Fault::Late,    Fault::Restarted};
    fate.fault = FAULTS[chance() % std::size(FAULTS)];
    // Past the limit the server lives on, and the request loses only its answer.
    if (fate.fault == Fault::Restarted && mRestarts >= mSettings.mostRestarts) fate.fault = Fault::Dropped;
    if (!mSettings.loseAnswersOfProfileWrites && line.find("/me/profile") != std::string::npos) {
        // What could write without the game's knowing becomes a 502 that never reaches the server.
        // A restart then comes before the request is sent, and a duplicate stays, since the game
        // gets its first answer.
        fate.afterServer = false;
        if (fate.fault == Fault::Held || fate.fault == Fault::Dropped || fate.fault == Fault::Late) {
            fate.fault = Fault::BadGateway;
        }
    }
    if (fate.fault == Fault::Restarted) ++mRestarts;
    // Counted under the same lock as the choice, and after the replacements above, so that
    // awaitQuiet cannot miss a held request. serveRequest takes it off again.
    if (fate.fault == Fault::Held) ++mPending;
    return fate;
}

// An empty result means that deliver keeps the body as it is.
std::string FaultProxy::damaged(const Request& request, const std::string& body, int status, const Fate& fate) {
    auto answer = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!answer.is_object()) return "";
    if (request.head.find("/push/") != std::string::npos) {
        if (!fate.oddRevision || !answer.contains("cursor")) return "";
        {
            const std::scoped_lock lock(mMutex);
            // Checked again, because several polls may have been given this fate before one of
            // them used up the limit. It is counted here, where the answer is known to have a
            // cursor. The block frees the mutex for log.
            if (mHugeCursors >= mSettings.mostHugeCursors) return "";
            ++mHugeCursors;
        }
        answer["cursor"] = std::numeric_limits<std::int64_t>::max();
        log(request, "damaged", "the cursor made the largest there is");
        return answer.dump();
    }
    // The answers to the profile's writes, where a revision is taken in.
    auto* account = answer.contains("account") && answer["account"].is_object() ? &answer["account"] : &answer;
    if (!account->contains("revision") || request.head.find("/me/profile") == std::string::npos) return "";
    auto& profile = (*account)["profile"];
    if (status == 409 && fate.damagedRefusal && profile.is_object()) {
        // Separate bits decide the field and the damage. With damage 0x10001, bit 8 is 0 and bit
        // 16 is 1, so "gold" is taken out.
        const char* field = (fate.damage >> 8) % 2 == 0 ? "gold" : "exp";
        if (!profile.contains(field)) return "";
        const bool asText = (fate.damage >> 16) % 2 == 0;
        if (asText) {
            profile[field] = "lots";
        } else {
            profile.erase(field);
        }
        log(request, "damaged", fmt::format("the 409's account with {} {}", field, asText ? "as text" : "missing"));
        return answer.dump();
    }
    if (!fate.oddRevision) return "";
    static const nlohmann::json ODD_REVISIONS[] = {-1, "7", 1.5, nullptr};
    // With damage 0x2000001 the shift leaves 2, which picks 1.5.
    const auto& odd = ODD_REVISIONS[(fate.damage >> 24) % std::size(ODD_REVISIONS)];
    (*account)["revision"] = odd;
    log(request, "damaged", "the account's revision made " + odd.dump());
    return answer.dump();
}

std::string FaultProxy::deliver(const Request& request, std::string answer, const Fate& fate, bool& keptOpen) {
    keptOpen = false;
    std::string head;
    std::string body;
    // An answer that cannot be taken apart, an empty one included, goes on unchanged and its
    // connection closes.
    if (!splitAnswer(answer, head, body)) return answer;
    if (fate.oddRevision || fate.damagedRefusal) {
        if (auto spoilt = damaged(request, body, statusNumberOf(answer), fate); !spoilt.empty())
            body = std::move(spoilt);
    }
    keptOpen = fate.keepAlive;
    // The length is taken after the damage, so the game reads the spoilt body to its end.
    return fmt::format("{}Content-Length: {}\r\nConnection: {}\r\n\r\n{}", head, body.size(),
                       keptOpen ? "keep-alive" : "close", body);
}

bool FaultProxy::serveRequest(int client, Request request) {
    // Before the fate, so that records whose request never reaches the server are noted too.
    noteRecord(request);
    const Fate fate = chooseFate(request);
    bool keptOpen = false;
    switch (fate.fault) {
        case Fault::None: {
            const auto answer = deliver(request, forward(request), fate, keptOpen);
            return sendAll(client, answer) && keptOpen;
        }
        case Fault::Held: {
            {
                std::unique_lock lock(mMutex);
                // Does not hold up the destructor: mStopping ends the wait at once.
                mChanged.wait_for(lock, std::chrono::milliseconds(fate.holdMs), [this] { return mStopping; });
            }
            const auto answer = forward(request);
            log(request, "held", fmt::format("delivered after {} ms: {}", fate.holdMs, statusOf(answer)));
            const bool sent = sendAll(client, deliver(request, answer, fate, keptOpen));
            {
                const std::scoped_lock lock(mMutex);
                // After the server has answered, so awaitQuiet returns with the held request
                // carried out.
                --mPending;
            }
            mChanged.notify_all();
            return sent && keptOpen;
        }
        // The server has done its work before the connection closes: forward runs while the log
        // line is made.
        case Fault::Dropped: log(request, "dropped", "the server answered " + statusOf(forward(request))); return false;
        case Fault::HtmlPage:
        case Fault::BadGateway: {
            const bool portal = fate.fault == Fault::HtmlPage;
            const auto server = fate.afterServer ? statusOf(forward(request)) : std::string("never sent");
            log(request, portal ? "portal page" : "bad gateway", "the server: " + server);
            sendAll(client, portal ? spoiltAnswer(200, PORTAL_PAGE) : spoiltAnswer(502, GATEWAY_PAGE));
            return false;
        }
        case Fault::Duplicated: {
            const auto answer = forward(request);
            log(request, "duplicated", "first " + statusOf(answer) + ", the copy comes late");
            const bool sent = sendAll(client, deliver(request, answer, fate, keptOpen));
            // Only now, when the first delivery is already in mForwarded: the copy then waits for
            // a different request to overtake it.
            deliverLate(std::move(request));
            return sent && keptOpen;
        }
        case Fault::Late:
            // Logged before the request is moved away.
            log(request, "late", "no answer, delivered after a later request");
            deliverLate(std::move(request));
            return false;
        case Fault::Restarted: restartServer(request, fate.afterServer); return false;
        case Fault::PollRefused:
            log(request, "refused", "400, as for a cursor never handed out");
            sendAll(client, refusedPoll());
            return false;
    }
    return false;
}

std::string FaultProxy::forward(const Request& request) {
    const int upstream = connectTo(mUpstreamPort);
    if (upstream < 0) return "";
    watch(upstream);
    std::string answer;
    // Connection: close makes the end of the stream the end of the answer, so no length has to be
    // read. While the server is down, the connection fails and the answer is empty.
    if (sendAll(upstream, closingHead(request.head) + std::string(END_OF_HEAD) + request.body)) {
        while (receiveMore(upstream, answer)) {
        }
    }
    unwatch(upstream);
    if (!answer.empty()) {
        const bool dropped = request.head.find(" /v1/push/poll") != std::string::npos &&
                             answer.find("\"dropped\":true") != std::string::npos;
        const std::scoped_lock lock(mMutex);
        // Counts answered requests. The notice below wakes the late deliveries that wait for this
        // number to grow.
        ++mForwarded;
        mDroppedNotices += dropped ? 1 : 0;
    }
    mChanged.notify_all();
    return answer;
}

int FaultProxy::countDroppedNotices() const {
    const std::scoped_lock lock(mMutex);
    return mDroppedNotices;
}

void FaultProxy::deliverLate(Request request) {
    int forwardedBefore = 0;
    {
        const std::scoped_lock lock(mMutex);
        // With 12 forwarded so far, the thread waits for the 13th. Where none comes, it delivers
        // after three times the patience, 30 s at 10 000 ms.
        forwardedBefore = mForwarded;
        // Raised before the thread exists, so that awaitQuiet cannot see 0 in between.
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
    // Held until the server is up again or the proxy stops: a second restart queues here, and
    // awaitQuiet waits here.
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
    // The wait frees mMutex, which the keeper needs to take up the request and to clear the flag.
    mChanged.wait(lock, [this] { return !mRestartAsked || mStopping; });
}

void FaultProxy::keepServer() {
    for (std::unique_lock lock(mMutex);;) {
        mChanged.wait(lock, [this] { return mRestartAsked || mStopping; });
        if (mStopping) return;
        // Freed during the sleep and the start, so that other connections are still served; their
        // requests find no server and get no answer.
        lock.unlock();
        // The time that the server stays down at the least: 5 s with a patience of 10 000 ms.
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
