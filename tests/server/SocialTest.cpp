/*
 * Drives a running test server over its HTTP routes for social accounts, friends, requests,
 * actions and pictures, and checks the statuses and JSON that come back. Most tests start from two
 * signed-in users who are not yet friends, and use operator commands where a friendship is only
 * groundwork. The tests of load send every picture request before reading a reply, so that the
 * work piles up in the server. The login limit has a server of its own, since it needs a start
 * option.
 */
#include <atomic>
#include <map>

#include "ServerTest.h"

namespace brackmoor {
namespace {

class ServerSocial : public testing::Test {
protected:
    // Must stay ahead of the clients: members are initialised in the order of their declaration,
    // and both clients are made from it.
    TestServer mServer;
    ServerClient mAnn = mServer.newSocialUser("Ann");
    ServerClient mBob = mServer.newSocialUser("Bob");
};

TEST_F(ServerSocial, NamesAreUniqueAndPasswordsChecked) {
    // Each attempt goes over a new connection, so Ann's own session is still there for the checks
    // after it.
    const auto attempt = [&](const char* path, const char* name, const char* password) {
        return mServer.connect().call("POST", path, {{"name", name}, {"password", password}}).status;
    };
    // Names clash whatever their case; the password is long enough here, so that only the name can
    // be refused.
    EXPECT_EQ(attempt("/social/register", "ANN", "another horse"), 409);
    EXPECT_EQ(attempt("/social/register", "Cy", "short"), 400);
    EXPECT_EQ(attempt("/social/register", "<b>", "long enough"), 400);
    EXPECT_EQ(attempt("/social/login", "Ann", "wrong horse"), 401);
    EXPECT_EQ(attempt("/social/login", "ann", TestServer::PASSWORD), 200);

    EXPECT_EQ(mAnn.must("GET", "/graph/me"), Json({{"id", mAnn.id}, {"first_name", "Ann"}}));
    mAnn.must("POST", "/social/logout");
    EXPECT_TRUE(mAnn.call("GET", "/graph/me").body.contains("error"));
}

TEST_F(ServerSocial, FriendshipTakesTwo) {
    const Json request = {{"to", {mBob.id}}, {"data", "type=1"}};
    EXPECT_EQ(mAnn.must("POST", "/graph/me/friends", {{"name", "bob"}})["friends"], false);
    EXPECT_TRUE(mAnn.must("GET", "/graph/me/friends")["data"].empty());
    EXPECT_EQ(mAnn.call("POST", "/graph/me/apprequests", request).status, 403);
    EXPECT_EQ(mBob.must("POST", "/graph/me/friends", {{"name", "Ann"}})["friends"], true);

    // Registering Cy through Ann's client does not turn it into Cy's: the friends listed next are
    // still Ann's.
    const Json cy = mAnn.must("POST", "/social/register", {{"name", "Cy"}, {"password", "never signs in"}});
    mServer.operate({"befriend", "ann", "cy"});
    EXPECT_EQ(mAnn.must("GET", "/graph/me/friends")["data"],
              Json({{{"id", mBob.id}, {"first_name", "Bob"}, {"installed", true}},
                    {{"id", cy["id"]}, {"first_name", "Cy"}, {"installed", false}}}));
}

TEST_F(ServerSocial, EachRecipientHasACopyOfARequestThatNobodyElseReaches) {
    ServerClient cy = mServer.newSocialUser("Cy");
    for (const char* name : {"bob", "cy"}) mServer.operate({"befriend", "ann", name});
    // Cy is named twice but gets one copy, as the count at the end shows. The number returned is
    // common to all copies; a copy's own id adds "_" and its recipient's id.
    const std::string number =
        mAnn.must("POST", "/graph/me/apprequests", {{"to", {mBob.id, cy.id, cy.id}}, {"data", "type=2"}})["request"];

    const Json request = mBob.must("GET", "/graph/me?fields=apprequests")["apprequests"]["data"][0];
    EXPECT_EQ(request["id"], number + "_" + mBob.id);
    EXPECT_EQ(request["from"], Json({{"id", mAnn.id}, {"name", "Ann"}}));
    EXPECT_EQ(request["data"], "type=2");
    // The bare number finds the asker's own copy.
    EXPECT_EQ(mBob.must("GET", "/graph/" + number), request);
    for (const char* method : {"GET", "DELETE"})
        EXPECT_EQ(cy.call(method, "/graph/" + number + "_" + mBob.id).status, 404);

    // Deletes Bob's copy alone. With none left, the field is missing from his reply, not an empty
    // list.
    mBob.must("DELETE", "/graph/" + number);
    EXPECT_FALSE(mBob.must("GET", "/graph/me?fields=apprequests").contains("apprequests"));
    EXPECT_EQ(cy.must("GET", "/graph/me?fields=apprequests")["apprequests"]["data"].size(), 1u);
}

TEST_F(ServerSocial, PicturesBeyondTheDrawingQueueAreRefusedAtOnce) {
    constexpr int PICTURES = 100;  // well beyond the 64 that may wait, when each takes a while to draw
    std::vector<ServerClient> askers;
    for (int index = 0; index < PICTURES; ++index) {
        // The reference holds only until the next emplace_back, which may move the clients.
        ServerClient& asker = askers.emplace_back(mServer.connect());
        asker.send(asker.compose("GET", "/graph/crowd" + std::to_string(index) + "/picture?width=256", ""));
    }
    std::map<int, int> statuses;
    for (ServerClient& asker : askers) {
        const auto reply = asker.receive();
        ++statuses[reply.status];
        EXPECT_TRUE(reply.status == 200 || reply.body.contains("error"));
    }
    EXPECT_GT(statuses[200], 0);
    EXPECT_GT(statuses[503], 0);
    // Rules out any third status: 99 pictures drawn or refused and one failed otherwise would add
    // up to 99.
    EXPECT_EQ(statuses[200] + statuses[503], PICTURES);
}

TEST_F(ServerSocial, RequestsAreShownAHundredAtATime) {
    mServer.operate({"befriend", "ann", "bob"});
    // Runs to 100 inclusive, so 101 requests, "0" to "100": one more than is shown.
    for (int index = 0; index <= 100; ++index) {
        mBob.must("POST", "/graph/me/apprequests", {{"to", {mAnn.id}}, {"data", std::to_string(index)}});
    }
    const Json shown = mAnn.must("GET", "/graph/me?fields=apprequests")["apprequests"]["data"];
    ASSERT_EQ(shown.size(), 100u);
    for (const Json& request : shown) mAnn.must("DELETE", "/graph/" + request["id"].get<std::string>());
    // With the hundred shown deleted, the last one sent comes into view, so the earliest are shown
    // first.
    EXPECT_EQ(mAnn.must("GET", "/graph/me?fields=apprequests")["apprequests"]["data"][0]["data"], "100");
}

TEST_F(ServerSocial, PostingAnActionNeedsTheUsersLeave) {
    EXPECT_EQ(mAnn.call("POST", "/graph/me/brackmoor:beat").status, 403);
    mAnn.must("POST", "/social/permissions");
    // The leave is given by now, so the refusal is for the unknown action.
    EXPECT_EQ(mAnn.call("POST", "/graph/me/brackmoor:dance").status, 404);
    mAnn.must("POST", "/graph/me/brackmoor:beat", {{"player", "42"}});
    EXPECT_THAT(mServer.operate({"list", "socialPosts"}), testing::HasSubstr(R"("content":{"player":"42"})"));
}

TEST_F(ServerSocial, PicturesNeedNoTokenAndDifferByUser) {
    ServerClient anyone = mServer.connect();
    const auto picture = [&](const std::string& id) {
        return anyone.must("GET", "/graph/" + id + "/picture?width=78&height=78").get<std::string>();
    };
    // A PNG has 8 bytes of signature, 4 of length and 4 of chunk type, then the width in bytes 16
    // to 19, highest first. A width of 78 fits in the last.
    constexpr std::size_t LOW_BYTE_OF_WIDTH = 19;
    EXPECT_EQ(picture("sample").substr(1, 3), "PNG");
    EXPECT_EQ(picture("sample")[LOW_BYTE_OF_WIDTH], 78);
    EXPECT_TRUE(picture("1") == picture("1") && picture("1") != picture("2"));
    EXPECT_EQ(anyone.call("GET", "/graph/1/picture?width=99999").status, 400);
}

// Pictures are drawn afresh for every new id and are open to anyone, so a crowd of them must not queue before reads.
TEST_F(ServerSocial, ReadsDoNotWaitForPicturesToBeDrawn) {
    // Fewer than the 64 that may wait, so each must be drawn and none refused.
    constexpr int PICTURES = 30;
    ServerClient reader = mServer.newPlayer("reader");
    std::vector<ServerClient> askers;
    for (int index = 0; index < PICTURES; ++index) {
        ServerClient& asker = askers.emplace_back(mServer.connect());
        asker.send(asker.compose("GET", "/graph/stranger" + std::to_string(index) + "/picture?width=256", ""));
    }
    reader.send(reader.compose("GET", "/v1/me", ""));

    std::atomic<int> answered = 0;
    // Declared after the counter and the clients that its threads use, so that it is destroyed,
    // and the threads joined, before them.
    std::vector<std::jthread> waiters;
    for (ServerClient& asker : askers) {
        waiters.emplace_back([&] {
            EXPECT_EQ(asker.receive().status, 200);
            ++answered;
        });
    }
    EXPECT_EQ(reader.receive().status, 200);
    // Taken before the join below, after which the count would be all 30; fewer than 10 may have
    // come by now.
    const int picturesBeforeTheRead = answered;
    waiters.clear();
    // Each picture takes a while to draw, so only a loaded machine lets a few of them finish first.
    EXPECT_LT(picturesBeforeTheRead, PICTURES / 3);
}

// A social login costs the server a password check, right or wrong, so an address may make only so many a minute;
// another address is not held up by it, and the next minute it may log in again.
TEST(ServerSocialLogins, AnAddressMayMakeSoManyAMinuteRightOrWrong) {
    TestServer server({"--social-logins", "3"});
    // Signing Ann up already uses one of the three, which is why the third login below is refused,
    // even with the right password.
    ServerClient ann = server.newSocialUser("Ann");
    ServerClient neighbour = server.connect("127.0.0.2");
    const auto logIn = [](ServerClient& client, const char* password) {
        return client.call("POST", "/social/login", {{"name", "ann"}, {"password", password}});
    };
    EXPECT_EQ(logIn(ann, "wrong horse").status, 401);
    EXPECT_EQ(logIn(ann, TestServer::PASSWORD).status, 200);
    const ServerClient::Reply refused = logIn(ann, TestServer::PASSWORD);
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(refused.body.contains("error"));
    // The same account from another address gets in: the count is kept by address, not by user.
    EXPECT_EQ(logIn(neighbour, TestServer::PASSWORD).status, 200);

    server.advanceTime(60'000);
    EXPECT_EQ(logIn(ann, TestServer::PASSWORD).status, 200);
}

}  // namespace
}  // namespace brackmoor
