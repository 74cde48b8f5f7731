#include <atomic>
#include <limits>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/backend/ProfileFolder.h"
#include "platform/backend/PushListener.h"
#include "platform/net/ScriptedServer.h"
#include "platform/runtime/Date.h"
#include "support/RuntimeTest.h"
#include "support/ScriptedRelay.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;

/// A backend client in a runtime, with a way to wait for its answers.
class BackendUser : public RuntimeTest {
protected:
    struct Result {
        bool success = false;
        Json value;
    };

    ~BackendUser() override { Backend::stop(); }

    /// Makes a request and steps until it is answered.
    template <class Request, class... Args>
    Result await(Request request, Args... args) {
        std::optional<Result> result;
        ((*mBackend).*request)(args..., [&](bool success, auto... value) { result = Result{success, Json(value...)}; });
        EXPECT_FALSE(result) << "answered inside the call";
        stepUntil([&] { return result.has_value(); });
        return result.value();
    }

    /// Writes a part of the profile and steps until the write ends.
    Backend::ProfileWrite write(const Json& keys) {
        std::optional<Backend::ProfileWrite> end;
        mBackend->writeProfile(false, keys, [&](Backend::ProfileWrite outcome) { end = outcome; });
        stepUntil([&] { return end.has_value(); });
        return *end;
    }

    Ref<Backend> mBackend;
};

class BackendClient : public BackendUser {
protected:
    BackendClient() {
        const Settings settings = Settings::load("settings.conf");
        mBackend = Backend::start({settings.get("api_key"), settings.get("secret_key"), mServer.getUrl()});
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

    /// A friend of Ann's challenges her to a match, which notifies her.
    void challengeAnn(const std::string& name) {
        ServerClient rival = mServer.newPlayer(name);
        linkSocially(rival, name);
        mServer.operate({"befriend", "ann", name});
        rival.must("POST", "/v1/data/matches",
                   {{"u1", {{"uid", rival.id}}},
                    {"u2", {{"uid", mBackend->getAccountId()}}},
                    {"status", "waitingFBOpponent"}});
    }

    TestServer mServer;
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
    int lapses = 0;
    mBackend->addEventListener(Backend::LOGIN_LAPSED, mBackend.get(), [&] { ++lapses; });
    EXPECT_TRUE(await(&Backend::logOut).success);
    EXPECT_FALSE(mBackend->isLoggedIn());
    EXPECT_EQ(lapses, 0) << "a logout is no lapse";
}

TEST_F(BackendClient, TheTimeIsToldUntilTheLoginLapses) {
    logInAsAnn();
    const std::string now = Json::parse(await(&Backend::runScript, "now").value.get<std::string>()).at("now");
    EXPECT_EQ(Date::parse(now.substr(0, now.find(" (UTC)"))).value().getTime(), mServer.getTime());

    int lapses = 0;
    mBackend->addEventListener(Backend::LOGIN_LAPSED, mBackend.get(), [&] { ++lapses; });
    mServer.advanceTime(31 * TestServer::DAY_MS);
    EXPECT_FALSE(await(&Backend::runScript, "now").success);
    EXPECT_FALSE(mBackend->isLoggedIn());
    EXPECT_FALSE(await(&Backend::runScript, "now").success);
    EXPECT_EQ(lapses, 1) << "told once, and not of the refusals while logged out";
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

// Each profile write names the revision that the last answer told. One built before another device's write is refused:
// the client then holds the account as it is, and the profile that the write was built on, for the game to merge.
TEST_F(BackendClient, AProfileWriteBuiltBeforeAnotherDevicesIsRefusedWithTheAccountAsItIs) {
    logInAsAnn();
    ServerClient elsewhere = mServer.connect();
    elsewhere.token = elsewhere.must("POST", "/v1/login", {{"open_udid", "device-ann"}}).at("token");
    elsewhere.must("PATCH", "/v1/me/profile", {{"gold", 5}});

    EXPECT_EQ(write({{"exp", 3}}), Backend::ProfileWrite::Stale);
    EXPECT_EQ(mBackend->getProfile().value("gold", 0), 5);
    EXPECT_FALSE(mBackend->getProfileBefore().contains("gold"));
    EXPECT_EQ(elsewhere.must("GET", "/v1/me")["profile"].value("exp", 0), 0) << "the refused write changed nothing";

    EXPECT_EQ(write({{"exp", 3}}), Backend::ProfileWrite::Landed);
    EXPECT_EQ(elsewhere.must("GET", "/v1/me")["profile"]["exp"], 3);
}

TEST_F(BackendClient, NoticesArriveOnceEachAndAlsoAfterTheServerRestarts) {
    mBackend->addEventListener(Backend::PUSH_REGISTERED, logs("registered"));
    mBackend->addEventListener(Backend::PUSH_NOTICE,
                               [this](Event& event) { mLog.push_back(event.getData<Json>().at("type")); });
    logInAsAnn();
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

/// As BackendClient, through a relay that may spoil an answer.
class BackendBehindARelay : public BackendClient {
protected:
    BackendBehindARelay() {
        Backend::stop();
        const Settings settings = Settings::load("settings.conf");
        mBackend = Backend::start({settings.get("api_key"), settings.get("secret_key"), mRelay.getUrl()});
        mBackend->addEventListener(Backend::PUSH_REGISTERED, logs("registered"));
        mBackend->addEventListener(Backend::PUSH_NOTICE,
                                   [this](Event& event) { mLog.push_back(event.getData<Json>().at("type")); });
    }

    ScriptedRelay mRelay{std::stoi(mServer.getUrl().substr(mServer.getUrl().rfind(':') + 1))};
};

// The cursor of the poll's answer that brings a notice spoilt to the greatest that the server could hand out: the game
// must not take it, for the next poll would be refused and the notices sent meanwhile lost with the registration
// afresh. It polls again from its own cursor, and has every notice once.
TEST_F(BackendBehindARelay, ACursorSpoiltBeyondAnyTheServerHandsOutCostsNoNotice) {
    std::atomic<bool> spoilt = false;
    mRelay.setRewrite([&](std::string_view request, std::string& body) {
        Json answer = Json::parse(body, nullptr, false);
        if (!request.starts_with("POST /v1/push/poll ") || spoilt || !answer.is_object() ||
            answer.value("notices", Json::array()).empty()) {
            return;
        }
        answer["cursor"] = std::numeric_limits<std::int64_t>::max();
        body = answer.dump();
        spoilt = true;
    });
    logInAsAnn();
    stepUntil([&] { return mLog.size() == 1; });
    challengeAnn("bob");
    stepUntil([&] { return spoilt.load(); });
    challengeAnn("cy");
    step(10 * Runtime::FRAMES_PER_SECOND);
    EXPECT_THAT(mLog, ElementsAre("registered", "newFBMatch", "newFBMatch"));
}

// A write lands and its answer cannot be read; the refusal of the next, which tells of that write, comes without the
// exp. That account is not kept as what the server holds: measured against it, another device's next write would
// count the whole exp as earned there.
TEST_F(BackendBehindARelay, ARefusalThatTellsOfItsOwnWriteButComesDamagedIsNotKept) {
    std::atomic<int> profileWrites = 0;
    mRelay.setRewrite([&](std::string_view request, std::string& body) {
        if (!request.starts_with("PATCH /v1/me/profile")) return;
        Json answer = Json::parse(body, nullptr, false);
        const int write = ++profileWrites;
        if (write == 2) answer["revision"] = "7";
        if (write == 3 && answer.contains("account")) answer["account"]["profile"].erase("exp");
        body = answer.dump();
    });
    logInAsAnn();
    mBackend->setStaleAccountCheck(
        [](const Json& before, const Json& now) { return !before.contains("exp") || now.contains("exp"); });
    ASSERT_EQ(write({{"exp", 300}}), Backend::ProfileWrite::Landed);
    ASSERT_EQ(write({{"gold", 5}}), Backend::ProfileWrite::Failed) << "the answer was unreadable";
    write({{"gold", 6}});
    EXPECT_EQ(mBackend->getProfile().value("exp", 0), 300);
}

// Answers of the wrong shape, from a server that answers as the test says

/// Logged in as "ann" with 20 gold, to a server that answers every other request as the test tells it.
class WrongAnswers : public BackendUser {
protected:
    static constexpr auto NOTICE = R"({"cursor": 6, "notices": [{"type": "newMatch", "matchId": "m"}]})";

    explicit WrongAnswers(bool push = false) {
        mServer.answer("/v1/login", 200, R"({"token": "t"})");
        mServer.answer("/v1/me", 200, R"({"_id": "ann", "profile": {"gold": 20}})");
        mServer.answer("/v1/push/register", 200, R"({"cursor": 5, "notices": []})");
        mBackend = Backend::start({.apiKey = "key", .secret = "secret", .address = mServer.url(""), .push = push});
        mBackend->addEventListener(Backend::PUSH_NOTICE,
                                   [this](Event& event) { mLog.push_back(event.getData<Json>().at("type")); });
    }

    /// The server waits on every connection until the game lets go of it.
    ~WrongAnswers() override {
        Backend::stop();
        mRuntime->shutDown();
    }

    void logIn() {
        ASSERT_TRUE(await(&Backend::logInWithDevice, "phone").success);
        ASSERT_TRUE(await(&Backend::fetchOwnAccount).success);
    }

    /// Steps through game time at a pace that lets the server's answers come within a few frames, as they would.
    void play(double seconds) {
        for (int frame = 0; frame < seconds * Runtime::FRAMES_PER_SECOND; ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

    int count(std::string_view start) {
        return static_cast<int>(std::ranges::count_if(
            mServer.getRequests(), [&](const std::string& request) { return request.starts_with(start); }));
    }

    ScriptedServer mServer;
};

TEST_F(WrongAnswers, FailOnlyTheirOwnRequestAndLeaveTheLoginAsItWas) {
    logIn();
    struct Case {
        std::string path, body;
        std::function<Result()> request;
    };
    const std::vector<Case> cases = {
        {"/v1/data/matches/m1", "[1]", [&] { return await(&Backend::readRecord, "matches", "m1"); }},
        {"/v1/data/matches/search", R"({"_id": "m1"})",
         [&] { return await(&Backend::searchRecords, "matches", Json(), "", 0, 0); }},
        {"/v1/data/matches/search", "[1, 2]",
         [&] { return await(&Backend::searchRecords, "matches", Json(), "", 0, 0); }},
        {"/v1/accounts/search", R"("ann")", [&] { return await(&Backend::searchAccounts, Json(), "", 0, 0); }},
        {"/v1/data/chats", "null",
         [&] {
             return await(&Backend::createRecord, "chats", Json{{"msg", "hi"}});
         }},
        {"/v1/accounts/bob", "7", [&] { return await(&Backend::fetchAccount, "bob"); }},
        {"/v1/scripts/now", "[]", [&] { return await(&Backend::runScript, "now"); }},
        {"/v1/me", R"({"profile": [1, 2]})", [&] { return await(&Backend::fetchOwnAccount); }},
        {"/v1/me", R"({"_id": "bob", "profile": {}})", [&] { return await(&Backend::fetchOwnAccount); }},
        {"/v1/me", R"({"_id": "ann", "profile": {"gold": 20}, "revision": "7"})",
         [&] { return await(&Backend::fetchOwnAccount); }},
        {"/v1/me/profile", R"({"profile": [1, 2]})",
         [&] {
             return await(&Backend::mergeProfile, Json{{"gold", 70}});
         }},
        {"/v1/me/profile", R"({"_id": 7, "profile": {}})",
         [&] {
             return await(&Backend::replaceProfile, Json{{"gold", 70}});
         }},
    };
    for (const Case& wrong : cases) {
        mServer.answer(wrong.path, 200, wrong.body);
        const Result result = wrong.request();
        EXPECT_FALSE(result.success) << wrong.path << " answered " << wrong.body;
        EXPECT_TRUE(mBackend->isLoggedIn());
        EXPECT_EQ(mBackend->getAccountId(), "ann");
        EXPECT_EQ(mBackend->getProfile(), Json({{"gold", 20}}));
    }
    EXPECT_THAT(mTrace, testing::Contains(testing::HasSubstr("PATCH me/profile failed: the answer is not an account")));

    mServer.answer("/v1/me/profile", 200, R"({"_id": "ann", "profile": {"gold": 70}})");
    EXPECT_TRUE(await(&Backend::mergeProfile, Json{{"gold", 70}}).success);
    EXPECT_EQ(mBackend->getProfile(), Json({{"gold", 70}}));
    EXPECT_EQ(count("PATCH /v1/me/profile?write="), 2) << "a write after a wrong answer is sent as any other";
}

TEST_F(WrongAnswers, AnAnswerThatTricklesIsCutAtItsPatienceAndTheRequestsBehindItGoOn) {
    mBackend = Backend::start(
        {.apiKey = "key", .secret = "secret", .address = mServer.url(""), .push = false, .idleTimeoutMs = 1000});
    mServer.answerTrickled("/v1/login", 200, R"({"token": "t"})", std::chrono::milliseconds(200));
    mServer.answer("/v1/data/matches/m1", 200, R"({"_id": "m1"})");
    mBackend->logInWithDevice("phone", [&](bool success) { mLog.emplace_back(success ? "login" : "no login"); });
    mBackend->readRecord("matches", "m1",
                         [&](bool success, const Json&) { mLog.emplace_back(success ? "match" : "no match"); });
    stepUntil([&] { return mLog.size() == 2; });
    EXPECT_THAT(mLog, ElementsAre("no login", "match"));
    EXPECT_THAT(mTrace, testing::Contains(testing::HasSubstr("POST login failed (0): The request timed out")));
}

class WrongNotices : public WrongAnswers {
protected:
    WrongNotices() : WrongAnswers(/*push=*/true) {}
};

TEST_F(WrongNotices, AreNoticesOfNothingAndTheNextPollBringsWhatFollows) {
    // Cursors that the server never hands out, and one below that which the poll asked from (5): a spoilt answer.
    for (const char* wrong :
         {R"({"cursor": "6", "notices": [{"type": "wrong"}]})", R"({"cursor": 6, "notices": {"type": "wrong"}})",
          R"({"cursor": 6})", "[]", R"({"cursor": -1, "notices": [{"type": "wrong"}]})",
          R"({"cursor": 18446744073709551615, "notices": [{"type": "wrong"}]})",
          R"({"cursor": 4, "notices": [{"type": "wrong"}]})",
          R"({"cursor": 6, "notices": [{"type": "wrong"}], "dropped": "yes"})"}) {
        mLog.clear();
        mServer.answer("/v1/push/poll", 200, wrong);
        logIn();
        play(1);
        mServer.answer("/v1/push/poll", 200, NOTICE);
        stepUntil([&] { return !mLog.empty(); });
        ASSERT_FALSE(mLog.empty()) << "after " << wrong;
        EXPECT_EQ(mLog.front(), "newMatch") << "after " << wrong;
    }
}

// A poll whose cursor the server refuses, and one that tells of notices dropped, start push afresh.
TEST_F(WrongNotices, APollRefusedOrToldOfDropsStartsAfresh) {
    int starts = 0;
    mBackend->addEventListener(Backend::PUSH_REGISTERED, [&] { ++starts; });
    for (const auto& [status, body] :
         std::vector<std::pair<int, std::string>>{{400, R"({"error": "the cursor is beyond every one handed out"})"},
                                                  {200, R"({"cursor": 9, "notices": [], "dropped": true})"}}) {
        starts = 0;
        mServer.answer("/v1/push/poll", status, body);
        logIn();
        const int registrations = count("POST /v1/push/register ");
        stepUntil([&] { return starts >= 2; });
        EXPECT_GE(starts, 2) << status << " " << body;
        if (status == 400) {
            EXPECT_GT(count("POST /v1/push/register "), registrations) << "registered afresh";
        }

        mLog.clear();
        mServer.answer("/v1/push/poll", 200, NOTICE);
        stepUntil([&] { return !mLog.empty(); });
        EXPECT_THAT(mLog, testing::ElementsAre("newMatch")) << status << " " << body;
    }
}

TEST_F(WrongNotices, ARegistrationThatIsNoCursorIsTriedAgain) {
    mServer.answer("/v1/push/register", 200, R"({"cursor": "5", "notices": []})");
    logIn();
    play(1);
    mServer.answer("/v1/push/register", 200, R"({"cursor": 5, "notices": []})");
    mServer.answer("/v1/push/poll", 200, NOTICE);
    stepUntil([&] { return !mLog.empty(); });
}

// A server that will not hold a poll answers it at once; the game waits longer each time before it asks again, and
// asks at once after a good answer.
TEST_F(WrongNotices, APollThatIsNotHeldIsAskedAgainAfterGrowingPauses) {
    constexpr double MINUTES = 2;
    // Pauses of 2, 4, 8, 16 and then 30 s: seven polls or eight in two minutes, where a loop would ask thousands.
    constexpr int MOST_POLLS = 9;
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {503, R"({"error": "too many polls"})"}, {200, R"({"cursor": 5, "notices": []})"}, {500, ""}}) {
        mServer.answer("/v1/push/poll", status, body);
        logIn();
        const int before = count("POST /v1/push/poll ");
        play(MINUTES * 60);
        const int polls = count("POST /v1/push/poll ") - before;
        EXPECT_LE(polls, MOST_POLLS) << status << " " << body;
        EXPECT_GE(polls, MOST_POLLS - 3) << "it goes on asking";

        mServer.answer("/v1/push/poll", 200, NOTICE);
        play(PushListener::LONGEST_PAUSE_MS / 1000 + 1);
        EXPECT_GT(count("POST /v1/push/poll ") - before - polls, MOST_POLLS) << "a good answer ends the pauses";
    }
}

// Heard of at revision 5, whose write was "b". The server lists each write with the revision that it made.
TEST(AccountHistory, IsContinuedByLaterWritesButNotByACopyPutBackAndWrittenPast) {
    const Json heard = Json::parse(R"([{"id":"a","revision":4},{"id":"b","revision":5}])");
    const struct {
        std::optional<std::int64_t> revision;
        std::int64_t now;
        const char* listed;
        bool continues;
    } cases[] = {
        {5, 5, R"([{"id":"a","revision":4},{"id":"b","revision":5}])", true},
        {5, 7, R"([{"id":"b","revision":5},{"id":"c","revision":6},{"id":"d","revision":7}])", true},
        {5, 4, R"([{"id":"a","revision":4}])", false},
        {5, 6, R"([{"id":"a","revision":4},{"id":"x","revision":5},{"id":"y","revision":6}])", false},
        {5, 6, R"([{"id":"y","revision":6}, {"revision":5}, {"id":"b","revision":"5"}])", true},
        {5, 40, R"([{"id":"y","revision":40}])", true},  // none in common: the revision alone tells
        {5, 6, "null", true},                            // a server from before such lists
        {std::nullopt, 0, "[]", true},
    };
    for (const auto& [revision, now, listed, continues] : cases) {
        EXPECT_EQ(Backend::continuesHistory(revision, heard, now, Json::parse(listed)), continues) << now << listed;
    }
    EXPECT_TRUE(Backend::continuesHistory(5, Json(), 6, Json::parse(R"([{"id":"x","revision":5}])")));
}

TEST(ProfileFolder, EachServerHasItsOwnInsideTheStorage) {
    EXPECT_EQ(profileFolderFor("/games", "http://Friend.example:7944/"), "/games/server-friend.example+7944");
    EXPECT_NE(profileFolderFor("/games", "http://a:1"), profileFolderFor("/games", "http://a:2"));
    EXPECT_EQ(profileFolderFor("/games", "http://x/../../..").parent_path(), "/games");
}

}  // namespace
}  // namespace brackmoor
