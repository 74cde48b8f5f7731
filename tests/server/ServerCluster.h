#pragma once

#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/TestServer.h"

namespace brackmoor {

/// Three servers on one PostgreSQL database and one clock, as an operator runs them behind a proxy, and clients that
/// send each request to the next server in turn, as a proxy without sticky sessions would. On SQLite, which has one
/// server of its own, a test of it skips.
class ServerCluster : public testing::Test {
protected:
    static constexpr int SERVERS = 3;

    /// One player, or nobody yet, reached through every server.
    class Client {
    public:
        std::string id;
        std::string token;

        /// Its first request goes to the server `first`.
        explicit Client(const std::vector<int>& ports, std::size_t first = 0) : mNext(first) {
            for (const int port : ports) mConnections.emplace_back(port);
        }

        ServerClient::Reply call(std::string_view method, const std::string& target,
                                 const ServerClient::Json& body = {}) {
            ServerClient& next = mConnections[mNext++ % mConnections.size()];
            next.token = token;
            return next.call(method, target, body);
        }

        ServerClient::Json must(std::string_view method, const std::string& target,
                                const ServerClient::Json& body = {}) {
            ServerClient& next = mConnections[mNext++ % mConnections.size()];
            next.token = token;
            return next.must(method, target, body);
        }

    private:
        std::vector<ServerClient> mConnections;
        std::size_t mNext = 0;
    };

    void SetUp() override {
        if (!TestServer::onPostgres()) GTEST_SKIP() << "several servers share only a PostgreSQL database";
        mPorts.push_back(std::stoi(mFirst->getUrl().substr(mFirst->getUrl().rfind(':') + 1)));
        for (int index = 1; index < SERVERS; ++index) startPeer(index);
    }

    void TearDown() override {
        for (const int process : mPeers) {
            if (process != 0) kill(process, SIGKILL), TestServer::awaitExit(process);
        }
    }

    Client connect(std::size_t first = 0) const { return Client(mPorts, first); }

    /// Logged in to a new account, through whichever servers.
    Client newPlayer(const std::string& name) {
        Client player = connect();
        const ServerClient::Json credentials = {{"open_udid", "device-" + name}};
        player.id =
            player.must("POST", "/v1/accounts", {{"credentials", credentials}, {"profile", {{"playerName", name}}}})
                .at("_id");
        player.token = player.must("POST", "/v1/login", credentials).at("token");
        return player;
    }

    /// Kills the second server, as a machine that fails would.
    void killOne() {
        kill(mPeers.front(), SIGKILL);
        TestServer::awaitExit(std::exchange(mPeers.front(), 0));
    }

    std::unique_ptr<TestServer> mFirst = TestServer::onPostgres() ? std::make_unique<TestServer>() : nullptr;

private:
    void startPeer(int index) {
        const std::filesystem::path data = mFolder / std::to_string(index);
        std::filesystem::create_directories(data);
        mPeers.push_back(TestServer::spawn({"serve", "--data", data, "--database", mFirst->getDatabaseUrl(), "--clock",
                                            mFirst->getClockFile(), "--listen", "127.0.0.1:0"},
                                           mFolder / ("log" + std::to_string(index))));
        while (!std::filesystem::exists(data / "address")) {
            if (waitpid(mPeers.back(), nullptr, WNOHANG) != 0) fail("A server did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const std::string url = readFile(data / "address");
        mPorts.push_back(std::stoi(url.substr(url.rfind(':') + 1)));
    }

    TemporaryFolder mFolder;
    std::vector<int> mPeers;
    std::vector<int> mPorts;
};

}  // namespace brackmoor
