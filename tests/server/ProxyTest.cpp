#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerTest.h"
#include "support/ReverseProxy.h"

namespace brackmoor {
namespace {

class ServerProxy : public testing::Test {
protected:
    void SetUp() override {
        if (!ReverseProxy::isAvailable()) GTEST_SKIP() << "nginx is not installed, so the proxy's tests skip";
        mProxy = std::make_unique<ReverseProxy>(mServer.getServerPorts());
    }

    /// Sends one request from another address of this machine's loopback, and answers the reply's status line.
    std::string sendFrom(const char* address, const std::string& request) const {
        const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in from{AF_INET, 0, {}};
        inet_pton(AF_INET, address, &from.sin_addr);
        const sockaddr_in to{AF_INET, htons(static_cast<std::uint16_t>(mProxy->getPort())), {htonl(INADDR_LOOPBACK)}};
        // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket API takes the address by its base
        EXPECT_EQ(bind(client, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
        EXPECT_EQ(connect(client, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
        // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
        ::send(client, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply(256, '\0');
        reply.resize(static_cast<std::size_t>(std::max<ssize_t>(0, recv(client, reply.data(), reply.size(), 0))));
        close(client);
        return reply.substr(0, reply.find("\r\n"));
    }

    TestServer mServer;
    ServerClient mAnn = mServer.newPlayer("ann");
    std::unique_ptr<ReverseProxy> mProxy;
};

TEST_F(ServerProxy, PassesRequestsAsTheyAreAndTellsTheServerWhoAsked) {
    ServerClient ann(mProxy->getPort());
    ann.token = mAnn.token;
    EXPECT_EQ(ann.must("GET", "/v1/me")["_id"], mAnn.id);
    const Json stored = ann.must("POST", "/v1/data/levelsScore", {{"uid", mAnn.id}, {"levelSku", "level_01"}});
    EXPECT_EQ(ann.must("GET", "/v1/data/levelsScore/" + stored["_id"].get<std::string>()), stored);
    EXPECT_EQ(ann.call("GET", "/graph/someone/picture?width=8").body.get<std::string>().substr(1, 3), "PNG");
    EXPECT_EQ(ann.call("GET", "/v1/nowhere").status, 404);

    // What a player says of their own address is kept, but the server takes the one that the proxy saw.
    std::string request = mAnn.compose("GET", "/v1/me", "");
    request.insert(request.find("\r\n") + 2, "X-Forwarded-For: 203.0.113.9\r\n");
    EXPECT_EQ(sendFrom("127.0.0.2", request), "HTTP/1.1 200 OK");
    mServer.stop();
    EXPECT_THAT(mServer.readLog(), testing::HasSubstr("127.0.0.2 GET /v1/me 200"));
    EXPECT_THAT(mServer.readLog(), testing::Not(testing::HasSubstr("203.0.113.9")));
}

}  // namespace
}  // namespace brackmoor
