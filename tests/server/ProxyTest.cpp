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
    ServerClient fromElsewhere(mProxy->getPort(), "127.0.0.2");
    fromElsewhere.send(request);
    EXPECT_EQ(fromElsewhere.receive().status, 200);
    mServer.stop();
    EXPECT_THAT(mServer.readLog(), testing::HasSubstr("127.0.0.2 GET /v1/me 200"));
    EXPECT_THAT(mServer.readLog(), testing::Not(testing::HasSubstr("203.0.113.9")));
}

// Told to stop, a server answers the poll that it holds at once, with what it has, rather than after the poll's 25 s or
// never, and then ends, on either storage.
TEST_F(ServerProxy, AServerToldToStopAnswersTheHeldPollFirst) {
    ServerClient poll(mProxy->getPort());
    poll.token = mAnn.token;
    const Json cursor = poll.must("POST", "/v1/push/register").at("cursor");
    poll.send(poll.compose("POST", "/v1/push/poll", Json{{"cursor", cursor}}.dump()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // held
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mServer.stop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const ServerClient::Reply answer = poll.receive();
    EXPECT_EQ(answer.status, 200);
    // On PostgreSQL the cursor may go on past transactions that held no notice for the player.
    EXPECT_EQ(answer.body.value("notices", Json()), Json::array());
    EXPECT_GE(answer.body.value("cursor", Json()), cursor);
    EXPECT_THAT(mServer.readLog(), testing::HasSubstr("POST /v1/push/poll 200"));
}

}  // namespace
}  // namespace brackmoor
