#pragma once

#include <array>
#include <atomic>
#include <chrono>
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
#include "support/Loopback.h"

namespace brackmoor {

/// A web server on a loopback port that answers as a test tells it to, by the path without its query. A path with no
/// answer is left waiting.
///
/// It takes one connection at a time, but a connection whose answer trickles is served on a thread of its own.
class ScriptedServer {
public:
    ScriptedServer() {
        mThread = std::thread([this] {
            for (int client = 0; (client = accept(mListener, nullptr, nullptr)) >= 0;) serve(client);
        });
    }

    ~ScriptedServer() {
        mStopping = true;
        shutdown(mListener, SHUT_RDWR);
        mThread.join();
        for (std::thread& trickle : mTrickles) trickle.join();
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
        mAnswers[path] = {bytes};
    }

    /// Sends the head at once and then the body a byte at a time, `gap` apart, as a network at its worst may.
    void answerTrickled(const std::string& path, int status, const std::string& body, std::chrono::milliseconds gap) {
        answer(path, status, body);
        const std::lock_guard lock(mMutex);
        Answer& trickled = mAnswers[path];
        trickled.gap = gap;
        trickled.bodyStart = trickled.bytes.size() - body.size();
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
        const auto found = mAnswers.find(request.substr(start, request.find_first_of(" ?", start) - start));
        if (found == mAnswers.end()) return;
        const auto& [answer, gap, bodyStart] = found->second;
        if (gap.count() == 0) {
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            shutdown(client, SHUT_WR);
            return;
        }
        send(client, answer.data(), bodyStart, MSG_NOSIGNAL);
        mTrickles.emplace_back([this, client, answer, gap, bodyStart] {
            for (std::size_t sent = bodyStart; sent < answer.size() && !mStopping; ++sent) {
                if (send(client, &answer[sent], 1, MSG_NOSIGNAL) != 1) return;
                std::this_thread::sleep_for(gap);
            }
            shutdown(client, SHUT_WR);
        });
    }

    struct Answer {
        std::string bytes;
        std::chrono::milliseconds gap{0};
        std::size_t bodyStart = 0;
    };

    int mPort = 0;
    int mListener = listenOnLoopback(mPort);  // after the port, which it sets
    std::mutex mMutex;
    std::map<std::string, Answer> mAnswers;
    std::vector<std::string> mRequests;
    std::vector<int> mClients;
    std::atomic<bool> mStopping = false;
    std::vector<std::thread> mTrickles;
    std::thread mThread;
};

}  // namespace brackmoor
