#include "server/http/HttpServer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <fmt/chrono.h>
#include <sys/socket.h>

namespace brackmoor::server {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using namespace std::chrono_literals;
using asio::ip::tcp;
using boost::system::error_code;
using std::chrono::steady_clock;

constexpr std::size_t MAX_BODY_BYTES = 256 * 1024;
/// What a connection reads at once at most: a round's write fits, and thousands of held polls cost little.
constexpr std::size_t MAX_BUFFERED_BYTES = 16 * 1024;
constexpr std::size_t MAX_LOGGED_PATH = 120;
constexpr auto TICK = 200ms;
constexpr auto STOPPING_TICK = 20ms;
constexpr auto DRAIN_TIME = 50ms;

/// The path alone, and printable: a query may hold a secret, and a control character could forge a line.
std::string loggablePath(std::string_view target) {
    std::string path(target.substr(0, std::min(target.find('?'), MAX_LOGGED_PATH)));
    std::ranges::replace_if(
        path, [](char c) { return c <= ' ' || c > '~'; }, '_');
    return path;
}

/// An IPv4 address written as IPv6 is that IPv4 address.
asio::ip::address unmapped(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return address;
}

/// Who a client is, as far as the limits by address go. An IPv6 client is its network, the first half of its address,
/// since one machine of it may take any of the rest.
std::string networkOf(const asio::ip::address& address) {
    const asio::ip::address plain = unmapped(address);
    if (plain.is_v4()) return plain.to_string();
    auto bytes = plain.to_v6().to_bytes();
    std::fill(bytes.begin() + bytes.size() / 2, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string();
}

/// Whose connection it is, as far as the ceiling on connections goes. This machine's own address is nobody's: the
/// proxy that serves many players comes from it, each named in the requests, and so do the games of a local server.
std::optional<std::string> ownerOf(const asio::ip::address& address) {
    const asio::ip::address plain = unmapped(address);
    if (plain == asio::ip::address(asio::ip::address_v4::loopback()) ||
        plain == asio::ip::address(asio::ip::address_v6::loopback())) {
        return std::nullopt;
    }
    return networkOf(plain);
}

/// How many connections each address holds. A connection holds its place for as long as it lives. Safe on any thread:
/// a connection ends where its last holder lets go of it, which may be a thread that answered its request.
class Owners {
public:
    explicit Owners(std::size_t perAddress) : mPerAddress(perAddress) {}

    /// Takes a place for the address; false, and none, when it holds as many as it may.
    bool take(const std::string& owner) {
        const std::scoped_lock lock(mMutex);
        std::size_t& held = mHeld[owner];
        if (held >= mPerAddress) return false;
        ++held;
        return true;
    }

    void give(const std::string& owner) {
        const std::scoped_lock lock(mMutex);
        if (const auto found = mHeld.find(owner); found != mHeld.end() && --found->second == 0) mHeld.erase(found);
    }

private:
    std::size_t mPerAddress;
    std::mutex mMutex;
    std::unordered_map<std::string, std::size_t> mHeld;
};

/// A place of the address's, given back with the connection.
class Place {
public:
    Place(std::shared_ptr<Owners> owners, std::string owner) : mOwners(std::move(owners)), mOwner(std::move(owner)) {}
    ~Place() {
        if (mOwners) mOwners->give(mOwner);
    }
    Place(Place&&) = default;
    Place& operator=(Place&&) = delete;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

private:
    std::shared_ptr<Owners> mOwners;
    std::string mOwner;
};

/// Ends a connection whose answer has been sent. What the client sent meanwhile is taken first, since closing with
/// unread input would reset the connection, and the answer might be lost.
void closeAfterAnswer(tcp::socket& socket) {
    error_code ignored;
    socket.shutdown(tcp::socket::shutdown_send, ignored);
    socket.non_blocking(true, ignored);
    std::array<char, 4096> unread{};
    while (socket.available(ignored) > 0 && socket.read_some(asio::buffer(unread), ignored) > 0) continue;
    socket.close(ignored);
}

/// What an address that holds all its connections is told on another, which is closed at once: a flood of them holds
/// no descriptors meanwhile.
class Refused : public std::enable_shared_from_this<Refused> {
public:
    explicit Refused(tcp::socket socket) : mSocket(std::move(socket)) {}

    void send() {
        static const std::string ANSWER = [] {
            const std::string body = R"({"error":"too many connections from this address"})";
            return fmt::format(
                "HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\nContent-Length: "
                "{}\r\nConnection: close\r\n\r\n{}",
                body.size(), body);
        }();
        asio::async_write(mSocket, asio::buffer(ANSWER), [self = shared_from_this()](error_code error, std::size_t) {
            if (!error) self->close();
        });
    }

private:
    void close() { closeAfterAnswer(mSocket); }

    tcp::socket mSocket;
};

/// One client's socket. It reads a request, waits for the answer, writes it, and starts over.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, const asio::ip::address& address, Place place, const HttpServer::Handler& handler,
               std::chrono::milliseconds patience)
        : mSocket(std::move(socket)),
          mDeadline(mSocket.get_executor()),
          mHandler(handler),
          mPatience(patience),
          mAddress(address),
          mPlace(std::move(place)) {
        error_code ignored;
        mSocket.set_option(tcp::no_delay(true), ignored);
    }

    /// A connection that has sent nothing for a while is let go sooner than one that is sending its request.
    void start() {
        startDeadline(std::min(mPatience, HttpServer::FIRST_REQUEST_TIME));
        mSocket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](error_code error) {
            self->mDeadline.cancel();
            if (!error) self->read();
        });
    }

    void read() {
        mParser.emplace();
        mParser->body_limit(MAX_BODY_BYTES);
        startDeadline(mStopping ? std::min(mPatience, HttpServer::STOP_GRACE) : mPatience);
        http::async_read(mSocket, mBuffer, *mParser, [self = shared_from_this()](error_code error, std::size_t bytes) {
            self->onRead(error, bytes);
        });
    }

    /// The server stops: the request under way, if any, is answered and the connection closed after it. One that waits
    /// for a further request is closed now, unless a proxy holds it, which may be sending one just now.
    void finish() {
        mStopping = true;
        mKeepAlive = false;
        // One whose last answer is out waits only for its client to close.
        if (mAnswered) return closeAfterAnswer(mSocket);
        const bool betweenRequests = mRequests > 0 && mParser && !mParser->got_some() && !mHangUp;
        if (!betweenRequests) return;
        if (mFromProxy) return startDeadline(std::min(mPatience, HttpServer::STOP_GRACE));
        error_code ignored;
        mSocket.close(ignored);
    }

private:
    void startDeadline(std::chrono::milliseconds patience) {
        mDeadline.expires_after(patience);
        mDeadline.async_wait([weak = weak_from_this()](error_code error) {
            if (auto self = weak.lock(); self && !error) self->mSocket.close(error);
        });
    }

    void onRead(error_code error, std::size_t bytes) {
        mDeadline.cancel();
        mStart = steady_clock::now();
        if (error) return onUnreadable(error);
        // The buffer only grows while a read outruns the parser, which takes each piece as it comes: so a client's
        // next request of this size arrives in one piece, rather than in several, each a round of the event loop.
        mBuffer.reserve(std::min(bytes, MAX_BUFFERED_BYTES));
        if (!mHandler) return;

        Request request = takeRequest();
        ++mRequests;
        mLogLine = fmt::format("{} {} {}", request.peer, request.method, loggablePath(request.target));
        mHangUp = request.hangUp = std::make_shared<WatchedHangUp>(weak_from_this(), mRequests);
        mHandler(std::move(request), [self = shared_from_this(), executor = mSocket.get_executor()](Response response) {
            // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): a socket's executor is never empty
            asio::post(executor,
                       [self, response = std::move(response)]() mutable { self->write(std::move(response)); });
        });
    }

    /// The hang-up of one request, watched for from when its handler asks to hear of it: most are answered at once.
    class WatchedHangUp final : public HangUp {
    public:
        WatchedHangUp(std::weak_ptr<Connection> connection, std::uint64_t request)
            : mConnection(std::move(connection)), mRequest(request) {}

    private:
        /// On any thread; the watch starts on the connection's, unless the request was answered meanwhile.
        void watch() override {
            const auto connection = mConnection.lock();
            if (!connection) return;
            asio::post(connection->mSocket.get_executor(), [weak = mConnection, request = mRequest] {
                const auto self = weak.lock();
                if (!self || request != self->mRequests || !self->mHangUp || self->mWatching) return;
                self->mWatching = true;
                self->watchForHangUp();
            });
        }

        std::weak_ptr<Connection> mConnection;
        std::uint64_t mRequest;
    };

    /// A client that closes while it waits for its answer, as a held poll's may, says so by an end of input: the one
    /// who holds the answer hears of it and lets the place go. Whatever else a client sends ahead is read later.
    void watchForHangUp() {
        mSocket.async_wait(tcp::socket::wait_read, [self = shared_from_this(), hangUp = mHangUp](error_code error) {
            if (error || hangUp != self->mHangUp) return;  // answered meanwhile
            char next = 0;
            const ssize_t peeked = ::recv(self->mSocket.native_handle(), &next, 1, MSG_PEEK | MSG_DONTWAIT);
            if (peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                hangUp->hangUp();
            } else if (peeked < 0) {
                self->watchForHangUp();
            }
        });
    }

    void onUnreadable(error_code error) {
        const bool peerIsGone = error.category() != make_error_code(http::error::bad_method).category() ||
                                error == http::error::end_of_stream || error == http::error::partial_message;
        if (peerIsGone) return;

        const bool tooLarge = error == http::error::body_limit || error == http::error::header_limit;
        mKeepAlive = false;
        mLogLine = mAddress.to_string() + " - -";
        write(Response::of(Refusal(tooLarge ? Status::TooLarge : Status::BadRequest, error.message())));
    }

    Request takeRequest() {
        auto message = mParser->release();
        mKeepAlive = message.keep_alive() && !mStopping;
        constexpr std::string_view BEARER = "Bearer ";
        const std::string_view authorization = message[http::field::authorization];
        const asio::ip::address peer = peerBehind(message);
        return {.method = message.method_string(),
                .target = message.target(),
                .body = std::move(message.body()),
                .apiKey = message["X-Api-Key"],
                .signature = message["X-Signature"],
                .token = std::string(authorization.starts_with(BEARER) ? authorization.substr(BEARER.size()) : ""),
                .peer = peer.to_string(),
                .network = networkOf(peer)};
    }

    /// Only a reverse proxy on this machine is believed, and only for the entry that it added itself: the last, after
    /// all that the client wrote, on the last line where the client wrote lines of its own.
    asio::ip::address peerBehind(const http::request<http::string_body>& message) {
        if (!mAddress.is_loopback()) return mAddress;
        std::string_view forwardedFor;
        for (auto [line, end] = message.equal_range("X-Forwarded-For"); line != end; ++line)
            forwardedFor = line->value();
        if (forwardedFor.empty()) return mAddress;
        mFromProxy = true;
        error_code error;
        const auto client = asio::ip::make_address(forwardedFor.substr(forwardedFor.find_last_of(", ") + 1), error);
        return error ? mAddress : client;
    }

    void write(Response response) {
        mHangUp.reset();
        if (std::exchange(mWatching, false)) {
            error_code ignored;
            mSocket.cancel(ignored);  // the watch for a hang-up, the only thing under way
        }
        const std::chrono::duration<double, std::milli> elapsed = steady_clock::now() - mStart;
        fmt::print("{:%FT%TZ} {} {} {:.1f}ms\n", fmt::gmtime(std::time(nullptr)), mLogLine,
                   static_cast<unsigned>(response.status), elapsed.count());

        mResponse = {};
        mResponse.result(static_cast<unsigned>(response.status));
        mResponse.set(http::field::content_type, response.contentType);
        mKeepAlive = mKeepAlive && !isShortOfRoom() && !mStopping;
        mResponse.keep_alive(mKeepAlive);
        mResponse.body() = std::move(response.body);
        mResponse.prepare_payload();
        startDeadline(mPatience);
        http::async_write(mSocket, mResponse, [self = shared_from_this()](error_code error, std::size_t) {
            if (error) return;
            if (self->mKeepAlive) return self->read();
            // A server that stops waits for no client to close: its answer is whole, and it has nothing else to say.
            if (self->mStopping) return closeAfterAnswer(self->mSocket);
            self->mSocket.shutdown(tcp::socket::shutdown_send, error);
            if (self->isShortOfRoom()) {
                self->mSocket.close(error);
                return;
            }
            self->mAnswered = true;
            self->discardUntilClosed();
        });
    }

    /// A server that is short of room, or of its database, gives the descriptor back at once: the client comes again
    /// later, and a flood of them cannot keep what it was refused.
    bool isShortOfRoom() const { return mResponse.result() == http::status::service_unavailable; }

    /// Closing with unread input resets the connection, and the client would never see why it was refused.
    void discardUntilClosed() {
        constexpr std::size_t CHUNK_BYTES = 4096;
        mSocket.async_read_some(mBuffer.prepare(CHUNK_BYTES), [self = shared_from_this()](error_code error, auto) {
            if (!error) self->discardUntilClosed();
        });
    }

    tcp::socket mSocket;
    asio::steady_timer mDeadline;
    const HttpServer::Handler& mHandler;
    std::chrono::milliseconds mPatience;
    asio::ip::address mAddress;
    Place mPlace;
    boost::beast::flat_buffer mBuffer;
    std::optional<http::request_parser<http::string_body>> mParser;
    http::response<http::string_body> mResponse;
    bool mKeepAlive = false;
    steady_clock::time_point mStart;
    std::string mLogLine;
    std::shared_ptr<HangUp> mHangUp;  ///< of the request whose answer is awaited
    std::uint64_t mRequests = 0;      ///< read on this connection so far, so that a late call to watch finds it stale
    bool mWatching = false;           ///< for the hang-up of the request under way
    bool mFromProxy = false;          ///< a proxy on this machine has sent requests on it
    bool mStopping = false;           ///< the server stops: it answers the request under way, and then closes
    bool mAnswered = false;           ///< its last answer is out, and it is closing
};

tcp::endpoint resolve(asio::io_context& io, const std::string& address) {
    const auto colon = address.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("expected HOST:PORT, not " + address);
    std::string host = address.substr(0, colon);
    std::erase_if(host, [](char c) { return c == '[' || c == ']'; });
    return *tcp::resolver(io).resolve(host, address.substr(colon + 1)).begin();
}

}  // namespace

class HttpServer::Listener {
public:
    Listener(const std::string& address, std::chrono::milliseconds patience, std::size_t connectionsPerAddress)
        : mAcceptor(mIo, resolve(mIo, address)),
          mPatience(patience),
          mOwners(std::make_shared<Owners>(connectionsPerAddress)) {}

    tcp::endpoint getEndpoint() const { return mAcceptor.local_endpoint(); }

    void run(Handler handler, std::function<bool()> keepServing, std::function<void()> whenStopping) {
        mHandler = std::move(handler);
        mKeepServing = std::move(keepServing);
        mWhenStopping = std::move(whenStopping);
        awaitSignal();
        tick();
        mIo.run();
        mHandler = nullptr;
    }

    void drain() {
        error_code ignored;
        mAcceptor.close(ignored);
        mIo.restart();
        mIo.run_for(DRAIN_TIME);
    }

private:
    void awaitSignal() {
        mSignals.async_wait([this](error_code error, int) {
            if (error) return;
            if (mStopDeadline) return mIo.stop();
            stop();
            awaitSignal();
        });
    }

    void accept() {
        mAccepting = true;
        mAcceptor.async_accept([this](error_code error, tcp::socket socket) {
            mAccepting = false;
            if (error) return;  // most likely out of descriptors, or the server stops: the next tick sees which
            admit(std::move(socket));
            if (!mStopDeadline) accept();
        });
    }

    void admit(tcp::socket socket) {
        error_code error;
        const asio::ip::address address = socket.remote_endpoint(error).address();
        if (error) return;  // already gone
        const std::optional<std::string> owner = ownerOf(address);
        if (owner && !mOwners->take(*owner)) return std::make_shared<Refused>(std::move(socket))->send();
        Place place = owner ? Place(mOwners, *owner) : Place(nullptr, {});
        const auto connection =
            std::make_shared<Connection>(std::move(socket), address, std::move(place), mHandler, mPatience);
        connection->start();
        if (mStopDeadline) connection->finish();
        mConnections.push_back(connection);
    }

    /// Takes no further connection, and lets each that it has end once its request under way is answered. Those that
    /// the system had already taken for it are served too, since their clients have sent their requests; closing the
    /// socket first would reset them.
    void stop() {
        mStopDeadline = steady_clock::now() + STOP_TIME_LIMIT;
        error_code error;
        mAcceptor.cancel(error);
        mAcceptor.non_blocking(true, error);
        for (;;) {
            tcp::socket socket(mIo);
            mAcceptor.accept(socket, error);
            if (error) break;
            admit(std::move(socket));
        }
        mAcceptor.close(error);
        fmt::print("stopping: no new connections; answering the requests under way\n");
        if (mWhenStopping) mWhenStopping();
        for (const auto& held : mConnections) {
            if (const auto connection = held.lock()) connection->finish();
        }
    }

    void tick() {
        if (!mHandler) return;
        std::erase_if(mConnections, [](const std::weak_ptr<Connection>& connection) { return connection.expired(); });
        if (!mStopDeadline && !mKeepServing()) stop();
        if (mStopDeadline && (mConnections.empty() || steady_clock::now() > *mStopDeadline)) return mIo.stop();
        if (!mStopDeadline && !mAccepting) accept();
        std::fflush(stdout);
        mTicker.expires_after(mStopDeadline ? STOPPING_TICK : TICK);
        mTicker.async_wait([this](error_code) { tick(); });
    }

    Handler mHandler;
    std::function<bool()> mKeepServing;
    std::function<void()> mWhenStopping;
    asio::io_context mIo{1};
    asio::signal_set mSignals{mIo, SIGTERM, SIGINT};
    asio::steady_timer mTicker{mIo};
    tcp::acceptor mAcceptor;
    std::chrono::milliseconds mPatience;
    std::shared_ptr<Owners> mOwners;  ///< shared with the connections, which may outlive the listener's loop
    /// Those that may still be open, each kept alive by its socket's work or by the answer that it awaits.
    std::vector<std::weak_ptr<Connection>> mConnections;
    std::optional<steady_clock::time_point> mStopDeadline;  ///< once the server stops
    bool mAccepting = false;
};

HttpServer::HttpServer(const std::string& listenAddress, std::chrono::milliseconds patience,
                       std::size_t connectionsPerAddress)
    : mListener(std::make_unique<Listener>(listenAddress, patience, connectionsPerAddress)) {}

HttpServer::~HttpServer() = default;

std::string HttpServer::getLocalUrl() const {
    const tcp::endpoint endpoint = mListener->getEndpoint();
    const auto address = endpoint.address();
    if (address.is_v6()) {
        return fmt::format("http://[{}]:{}", address.is_unspecified() ? "::1" : address.to_string(), endpoint.port());
    }
    return fmt::format("http://{}:{}", address.is_unspecified() ? "127.0.0.1" : address.to_string(), endpoint.port());
}

void HttpServer::run(Handler handler, std::function<bool()> keepServing, std::function<void()> whenStopping) {
    mListener->run(std::move(handler), std::move(keepServing), std::move(whenStopping));
}

void HttpServer::drain() {
    mListener->drain();
}

}  // namespace brackmoor::server
