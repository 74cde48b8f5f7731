#include "platform/backend/Backend.h"
#include "platform/backend/ProfileFolder.h"
#include "platform/runtime/Date.h"
#include "support/RuntimeTest.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;

class BackendClient : public RuntimeTest {
protected:
    struct Result {
        bool success = false;
        Json value;
    };

    BackendClient() {
        const Settings settings = Settings::load("settings.conf");
        mBackend = Backend::start({settings.get("api_key"), settings.get("secret_key"), mServer.getUrl()});
    }

    ~BackendClient() override { Backend::stop(); }

    /// Makes a request and steps until it is answered.
    template <class Request, class... Args>
    Result await(Request request, Args... args) {
        std::optional<Result> result;
        ((*mBackend).*request)(args..., [&](bool success, auto... value) { result = Result{success, Json(value...)}; });
        EXPECT_FALSE(result) << "answered inside the call";
        stepUntil([&] { return result.has_value(); });
        return result.value();
    }

    void logInAsAnn() {
        ServerClient ann = mServer.newPlayer("ann");
        linkSocially(ann, "ann");
        ASSERT_TRUE(await(&Backend::logInWithDevice, "device-ann").success);
        ASSERT_TRUE(await(&Backend::fetchOwnAccount).success);
    }

    /// Links the account to a new user of the social network, such as a friend match asks of both players.
    void linkSocially(ServerClient& player, const std::string& name) const {
        const ServerClient user = mServer.newSocialUser(name);
        player.must("POST", "/v1/me/link", {{"fb_uid", user.id}, {"fb_access_token", user.token}});
    }

    TestServer mServer;
    Ref<Backend> mBackend;
};

TEST_F(BackendClient, AFirstRunCreatesAnAccountAndLogsIn) {
    EXPECT_FALSE(await(&Backend::logInWithDevice, "phone").success);
    const Json account = {{"credentials", {{"open_udid", "phone"}}}, {"profile", {{"playerName", "ann"}}}};
    EXPECT_TRUE(await(&Backend::createAccount, account).success);
    EXPECT_FALSE(mBackend->isLoggedIn());

    EXPECT_TRUE(await(&Backend::logInWithDevice, "phone").success);
    EXPECT_TRUE(mBackend->isLoggedIn());
    EXPECT_FALSE(mBackend->hasOwnAccount());
    await(&Backend::fetchOwnAccount);
    await(&Backend::mergeProfile, Json{{"gold", "5"}});
    EXPECT_EQ(mBackend->getProfile(), Json({{"playerName", "ann"}, {"gold", "5"}}));

    EXPECT_FALSE(await(&Backend::logInWithSocialId, "1", "forged").success);
    EXPECT_TRUE(mBackend->hasOwnAccount()) << "a refused login leaves the earlier one";
    await(&Backend::logInWithDevice, "phone");
    EXPECT_FALSE(mBackend->hasOwnAccount());
    EXPECT_TRUE(await(&Backend::logOut).success);
    EXPECT_FALSE(mBackend->isLoggedIn());
}

TEST_F(BackendClient, TheTimeIsToldUntilTheLoginLapses) {
    logInAsAnn();
    const std::string now = Json::parse(await(&Backend::runScript, "now").value.get<std::string>()).at("now");
    EXPECT_EQ(Date::parse(now.substr(0, now.find(" (UTC)"))).value().getTime(), mServer.getTime());

    mServer.advanceTime(31 * TestServer::DAY_MS);
    EXPECT_FALSE(await(&Backend::runScript, "now").success);
    EXPECT_FALSE(mBackend->isLoggedIn());
}

TEST_F(BackendClient, FindingNothingIsNoFailure) {
    logInAsAnn();
    for (const Result& result : {await(&Backend::readRecord, "matches", "a/b?c"),
                                 await(&Backend::searchRecords, "notifications", Json(), "", 0, 0),
                                 await(&Backend::deleteRecord, "notifications", "-1")}) {
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.value, nullptr);
    }
    EXPECT_FALSE(await(&Backend::readRecord, "matches", "").success);
    mServer.stop();
    EXPECT_FALSE(await(&Backend::readRecord, "matches", "1").success);
    EXPECT_TRUE(mBackend->isLoggedIn());
}

TEST_F(BackendClient, WritesKeepTheirOrderAndAreSentBeforeTheGameExits) {
    logInAsAnn();
    const std::string id = mBackend->getAccountId();
    for (int elo = 1; elo <= 10; ++elo) mBackend->mergeProfile({{"elo", elo}});
    EXPECT_EQ(await(&Backend::fetchAccount, id).value["profile"]["elo"], 10);

    for (int elo = 11; elo <= 15; ++elo) mBackend->mergeProfile({{"elo", elo}});
    mRuntime->shutDown();
    EXPECT_EQ(mServer.newPlayer("bob").must("GET", "/v1/accounts/" + id)["profile"]["elo"], 15);
}

TEST_F(BackendClient, NoticesArriveOnceEachAndAlsoAfterTheServerRestarts) {
    mBackend->addEventListener(Backend::PUSH_REGISTERED, logs("registered"));
    mBackend->addEventListener(Backend::PUSH_NOTICE,
                               [this](Event& event) { mLog.push_back(event.getData<Json>().at("type")); });
    logInAsAnn();
    const auto challengeAnn = [&](const std::string& name) {
        ServerClient rival = mServer.newPlayer(name);
        linkSocially(rival, name);
        mServer.operate({"befriend", "ann", name});
        rival.must("POST", "/v1/data/matches",
                   {{"u1", {{"uid", rival.id}}},
                    {"u2", {{"uid", mBackend->getAccountId()}}},
                    {"status", "waitingFBOpponent"}});
    };
    challengeAnn("bob");
    challengeAnn("cy");
    stepUntil([&] { return mLog.size() == 3; });
    EXPECT_THAT(mLog, ElementsAre("registered", "newFBMatch", "newFBMatch"));

    mServer.stop();
    mServer.start();
    step(10 * Runtime::FRAMES_PER_SECOND);
    challengeAnn("di");
    stepUntil([&] { return mLog.size() == 4; });
}

TEST(ProfileFolder, EachServerHasItsOwnInsideTheStorage) {
    EXPECT_EQ(profileFolderFor("/games", "http://Friend.example:7944/"), "/games/server-friend.example+7944");
    EXPECT_NE(profileFolderFor("/games", "http://a:1"), profileFolderFor("/games", "http://a:2"));
    EXPECT_EQ(profileFolderFor("/games", "http://x/../../..").parent_path(), "/games");
}

}  // namespace
}  // namespace brackmoor
