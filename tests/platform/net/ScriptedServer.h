#pragma once

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Error.h"

namespace brackmoor {

/// A web server on a loopback port that answers as a test tells it to. A path with no answer is left waiting.
class ScriptedServer {
public:
    ScriptedServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(mListener, generic, size) || listen(mListener, 16) || getsockname(mListener, generic, &size))
            fail("Cannot listen");
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] {
            for (int client = 0; (client = accept(mListener, nullptr, nullptr)) >= 0;) serve(client);
        });
    }

    ~ScriptedServer() {
        shutdown(mListener, SHUT_RDWR);
        mThread.join();
        close(mListener);
        for (const int client : mClients) close(client);
    }

    std::string url(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", mPort, path); }

    void answer(const std::string& path, int status, const std::string& body = "") {
        answerRaw(path, fmt::format("HTTP/1.1 {} X\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status,
                                    body.size(), body));
    }

    void answerRaw(const std::string& path, const std::string& bytes) {
        const std::lock_guard lock(mMutex);
        mAnswers[path] = bytes;
    }

    std::vector<std::string> getRequests() {
        const std::lock_guard lock(mMutex);
        return mRequests;
    }

private:
    /// A small request arrives in one piece.
    void serve(int client) {
        mClients.push_back(client);
        std::array<char, 4096> bytes{};
        const auto count = read(client, bytes.data(), bytes.size());
        if (count <= 0) return;

        const std::lock_guard lock(mMutex);
        const auto& request = mRequests.emplace_back(bytes.data(), count);
        const auto start = request.find('/');
        const auto found = mAnswers.find(request.substr(start, request.find(' ', start) - start));
        if (found == mAnswers.end()) return;
        send(client, found->second.data(), found->second.size(), MSG_NOSIGNAL);
        shutdown(client, SHUT_WR);
    }

    int mListener = socket(AF_INET, SOCK_STREAM, 0);
    int mPort = 0;
    std::mutex mMutex;
    std::map<std::string, std::string> mAnswers;
    std::vector<std::string> mRequests;
    std::vector<int> mClients;
    std::thread mThread;
};

}  // namespace brackmoor
