/*
 * Speaks just enough HTTP/1.1 over one blocking loopback socket to act as a signed game client.
 * `call` chains `compose`, `send` and `receive`, and `must` adds the check for status 200.
 * Received bytes gather in `mReceived`, which outlives a single answer, so what arrives beyond one
 * reply is kept for the next. Replies are read in the order they arrive.
 */
#include "support/ServerClient.h"

#include <array>
#include <utility>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Error.h"
#include "server/base/Crypto.h"
#include "server/cli/AppSettings.h"

namespace brackmoor {

ServerClient::ServerClient(int port, const char* from) : mSocket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // After 40 seconds without data `recv` gives up, so a silent server ends in status 0, as a
    // closed connection does, and not in a hung test.
    const timeval patience{.tv_sec = 40};
    setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (from) {
        // The port is chosen by connect, so that many connections from one address may go to different places.
        const int late = 1;
        setsockopt(mSocket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
        sockaddr_in source{AF_INET, 0, {}};
        if (inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
            bind(mSocket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
            fail(fmt::format("Cannot connect from {}", from));
        }
    }
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        fail("Cannot connect to the test server");
    }
}

// The old object is left with -1, so that only one of the two destructors closes the socket.
ServerClient::ServerClient(ServerClient&& other) noexcept
    : id(std::move(other.id)),
      token(std::move(other.token)),
      mSocket(std::exchange(other.mSocket, -1)),
      mReceived(std::move(other.mReceived)) {}

ServerClient::~ServerClient() {
    if (mSocket >= 0) close(mSocket);
}

ServerClient::Reply ServerClient::call(std::string_view method, const std::string& target, const Json& body) {
    // A null body, the default, goes out as no bytes at all and not as the word null.
    send(compose(method, target, body.is_null() ? "" : body.dump()));
    return receive();
}

ServerClient::Json ServerClient::must(std::string_view method, const std::string& target, const Json& body) {
    Reply reply = call(method, target, body);
    if (reply.status != 200) fail(fmt::format("{} {}: {} {}", method, target, reply.status, reply.body.dump()));
    return std::move(reply.body);
}

std::string ServerClient::compose(std::string_view method, const std::string& target, const std::string& body) const {
    // The keys are loaded once, at the first request. The signature covers method, target and
    // body, joined by line breaks, but not the token, so a test that alters a composed body makes
    // the signature stale while a changed token leaves it valid.
    static const server::AppKeys KEYS = server::loadAppKeys();
    return fmt::format(
        "{} {} HTTP/1.1\r\nHost: test\r\nX-Api-Key: {}\r\nX-Signature: {}\r\nAuthorization: Bearer {}\r\n"
        "Content-Length: {}\r\n\r\n{}",
        method, target, KEYS.apiKeys.front(),
        server::sign(KEYS.secret, fmt::format("{}\n{}\n{}", method, target, body)), token, body.size(), body);
}

void ServerClient::send(std::string_view bytes) const {
    ::send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void ServerClient::finishSending() const {
    // Closes only the sending half: the server sees the end of the requests, and its answers can
    // still be read.
    shutdown(mSocket, SHUT_WR);
}

ServerClient::Reply ServerClient::receive() {
    auto [status, body] = receiveText();
    if (status == 0) return {};
    Reply reply{status, Json::parse(body, nullptr, /*allow_exceptions=*/false)};
    // A body that is not JSON, an empty one included, becomes a JSON string.
    if (reply.body.is_discarded()) reply.body = std::move(body);
    return reply;
}

std::pair<int, std::string> ServerClient::receiveText() {
    constexpr std::string_view END_OF_HEAD = "\r\n\r\n";
    constexpr std::string_view LENGTH = "Content-Length: ";
    while (mReceived.find(END_OF_HEAD) == std::string::npos) {
        if (!receiveMore()) return {};
    }
    const std::size_t start = mReceived.find(END_OF_HEAD) + END_OF_HEAD.size();
    // The number ends at the first character that is no digit, here the carriage return.
    const std::size_t length = std::strtoul(&mReceived[mReceived.find(LENGTH) + LENGTH.size()], nullptr, 10);
    while (mReceived.size() < start + length) {
        if (!receiveMore()) return {};
    }

    // In "HTTP/1.1 200 OK" the first space stands before 200, and `atoi` skips it.
    std::pair<int, std::string> reply{std::atoi(&mReceived[mReceived.find(' ')]), mReceived.substr(start, length)};
    // Removes exactly one answer: with a head of 60 bytes and a length of 5, the next reply starts
    // at byte 65.
    mReceived.erase(0, start + length);
    return reply;
}

bool ServerClient::isAnswered(std::chrono::milliseconds wait) const {
    pollfd socket{.fd = mSocket, .events = POLLIN, .revents = 0};
    // Bytes already read no longer wake `poll`, so the buffer is asked first.
    return !mReceived.empty() || ::poll(&socket, 1, static_cast<int>(wait.count())) > 0;
}

bool ServerClient::receiveMore() {
    std::array<char, 16384> chunk;
    const ssize_t count = recv(mSocket, chunk.data(), chunk.size(), 0);
    if (count > 0) mReceived.append(chunk.data(), count);
    // Zero is the end of the connection and -1 a timeout or an error; callers treat them alike.
    return count > 0;
}

}  // namespace brackmoor
