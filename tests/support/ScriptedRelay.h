#pragma once

#include <array>
#include <cctype>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Error.h"
#include "support/Loopback.h"

namespace brackmoor {

/// Between a game and the real server, on loopback: passes each request on and its answer back, as the test's rule for
/// that request says. A rule may answer a failure in the server's place, let the server carry the request out and lose
/// its answer, or change the answer's body, one field spoilt, as a network or a gateway would.
class ScriptedRelay {
public:
    enum class Fate {
        Pass,
        Refuse,  ///< answered 502 without reaching the server
        Lose,    ///< reaches the server; the connection is then closed without an answer
    };
    /// Given the request line and the headers.
    using Rule = std::function<Fate(std::string_view request)>;
    /// May change the body of the server's answer to the request before it goes back.
    using Rewrite = std::function<void(std::string_view request, std::string& answerBody)>;

    explicit ScriptedRelay(int serverPort) : mServerPort(serverPort) {
        mThread = std::jthread([this] {
            for (int client = 0; (client = accept(mListener, nullptr, nullptr)) >= 0;) {
                const std::lock_guard lock(mMutex);
                mConnections.emplace_back([this, client] { serve(client); });
            }
        });
    }

    ~ScriptedRelay() {
        shutdown(mListener, SHUT_RDWR);
        mThread.join();
        close(mListener);
        std::vector<std::jthread> connections;
        {
            const std::lock_guard lock(mMutex);
            for (const int socket : mSockets) shutdown(socket, SHUT_RDWR);
            connections = std::move(mConnections);
        }
        connections.clear();
        for (const int socket : mSockets) close(socket);
    }

    ScriptedRelay(const ScriptedRelay&) = delete;
    ScriptedRelay& operator=(const ScriptedRelay&) = delete;

    std::string getUrl() const { return "http://127.0.0.1:" + std::to_string(mPort); }

    /// None passes everything.
    void setRule(Rule rule) {
        const std::lock_guard lock(mMutex);
        mRule = std::move(rule);
    }
    void setRewrite(Rewrite rewrite) {
        const std::lock_guard lock(mMutex);
        mRewrite = std::move(rewrite);
    }

    /// The requests whose line begins so, such as "POST /v1/data/userActions ", that have come so far.
    int count(std::string_view start) const {
        const std::lock_guard lock(mMutex);
        int found = 0;
        for (const std::string& line : mLines) found += line.starts_with(start) ? 1 : 0;
        return found;
    }

private:
    struct Message {
        std::string head;  ///< up to the blank line, without it
        std::string body;
    };

    int connectToServer() const {
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(mServerPort);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API takes the address by its base
        if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            fail("Cannot reach the server");
        return server;
    }

    /// One HTTP message with a Content-Length, or none when the connection ended first.
    static std::optional<Message> readMessage(int socket, std::string& buffer) {
        std::array<char, 65536> bytes{};
        for (;;) {
            if (const auto headEnd = buffer.find("\r\n\r\n"); headEnd != std::string::npos) {
                std::string head = buffer.substr(0, headEnd);
                std::string lower = head;
                for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
                std::size_t length = 0;
                if (const auto field = lower.find("content-length:"); field != std::string::npos) {
                    length = std::stoul(lower.substr(field + 15));
                }
                if (buffer.size() >= headEnd + 4 + length) {
                    Message message{std::move(head), buffer.substr(headEnd + 4, length)};
                    buffer.erase(0, headEnd + 4 + length);
                    return message;
                }
            }
            const auto count = recv(socket, bytes.data(), bytes.size(), 0);
            if (count <= 0) return std::nullopt;
            buffer.append(bytes.data(), static_cast<std::size_t>(count));
        }
    }

    static void sendMessage(int socket, const Message& message) {
        std::string head = message.head;
        std::string lower = head;
        for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if (const auto field = lower.find("content-length:"); field != std::string::npos) {
            const auto end = head.find("\r\n", field);
            head.replace(field, (end == std::string::npos ? head.size() : end) - field,
                         "Content-Length: " + std::to_string(message.body.size()));
        }
        const std::string whole = head + "\r\n\r\n" + message.body;
        ::send(socket, whole.data(), whole.size(), MSG_NOSIGNAL);
    }

    void serve(int client) {
        const int server = connectToServer();
        {
            const std::lock_guard lock(mMutex);
            mSockets.insert(mSockets.end(), {client, server});
        }
        std::string fromClient, fromServer;
        while (const auto request = readMessage(client, fromClient)) {
            Fate fate = Fate::Pass;
            {
                const std::lock_guard lock(mMutex);
                mLines.push_back(request->head.substr(0, request->head.find("\r\n")));
                if (mRule) fate = mRule(request->head);
            }
            if (fate == Fate::Refuse) {
                sendMessage(client, {"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0", ""});
                continue;
            }
            sendMessage(server, *request);
            auto answer = readMessage(server, fromServer);
            if (!answer || fate == Fate::Lose) break;
            {
                const std::lock_guard lock(mMutex);
                if (mRewrite) mRewrite(request->head, answer->body);
            }
            sendMessage(client, *answer);
        }
        shutdown(client, SHUT_RDWR);
        shutdown(server, SHUT_RDWR);
    }

    int mServerPort;
    int mPort = 0;
    int mListener = listenOnLoopback(mPort);  // after the port, which it sets
    mutable std::mutex mMutex;
    // Called under the lock, so that they may count.
    Rule mRule;
    Rewrite mRewrite;
    std::vector<std::string> mLines;
    std::vector<int> mSockets;               ///< of every connection, both ends
    std::vector<std::jthread> mConnections;  ///< joined when the relay goes
    std::jthread mThread;
};

}  // namespace brackmoor
