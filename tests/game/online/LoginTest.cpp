/*
 * Drives logins from end to end and checks which side wins when the device's profile meets an
 * account: new players, wins made offline, social accounts on several devices, refused logins and
 * answers that make no sense. The Login tests use the real test server and compare the live
 * profile, the copy saved on the device and the one stored on the server. Some start whole game
 * processes on a storage folder of their own, to cover what must survive a restart. NonsenseServer
 * replaces the backend by canned answers and counts the requests. The last tests cover the version
 * check, the limits on waiting, and error reports.
 */
#include <thread>

#include "drive/Autoplay.h"
#include "drive/Battles.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/userdata/ProfileDatabase.h"
#include "game/userdata/UserDataMngOffline.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/components/LogPanel.h"
#include "platform/backend/Backend.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/net/ScriptedServer.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/DrivenProcess.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

using testing::HasSubstr;
using testing::Not;

/// An open session of a real user of the social network, without the dialogs that lead to one.
class SignedInPlugin : public KDFacebookPlugin {
public:
    explicit SignedInPlugin(const ServerClient& user) : mId(user.id), mToken(user.token) {}

    // The id alone decides whether a session is open, so clearing it in logout() is enough; the
    // token stays behind.
    bool isSessionOpen() const override { return !mId.empty(); }
    std::string getFBId() const override { return mId; }
    std::string getAccessToken() const override { return mToken; }
    void logout() override { mId.clear(); }
    void BackendLoginViaFB() override {
        // The answer goes to the base class's own handler, so from here on the login runs as after
        // the real dialogs.
        Backend::get().logInWithSocialId(mId, mToken, {this, &SignedInPlugin::onBackendLogin});
    }
    // The links are only noted, so that a test can tell which ones were passed on.
    void processTargetURL(const std::string& link) override { links.push_back(link); }

    std::vector<std::string> links;

private:
    std::string mId;
    std::string mToken;
};

class Login : public OnlineGameTest {
protected:
    void startOffline() {
        // The server is down before the launch, so this run has no account when it reaches the
        // menu. Play must open within a second, not after a long wait for an answer.
        mServer.stop();
        launch().until("menuScreen");
        game().until([] { return Main::smGamePlayable; }, "offline play", 1);
    }

    /// A social user whose account was made and played on another device.
    ServerClient playElsewhere(const std::string& name, Json profile) {
        ServerClient user = mServer.newSocialUser(name);
        profile["playerName"] = name;
        // The account is made with its profile first and then linked to the social user; a login
        // by that user finds it afterwards.
        mServer.newPlayer(name, profile)
            .must("POST", "/v1/me/link", {{"fb_uid", user.id}, {"fb_access_token", user.token}});
        // This is the social user, not the player: its id is the social id that a profile keeps as
        // extId.
        return user;
    }

    Ref<SignedInPlugin> signIn(const ServerClient& user) {
        auto plugin = make<SignedInPlugin>(user);
        // Registered before the login, which takes its session from the plugin in place at that
        // time.
        InstanceMng::registerFacebookPlugin(plugin);
        logInAgain();
        return plugin;
    }

    void logInAgain() {
        gateway()->loginUser();
        settle();
    }

    static Ref<UserData> savedOnDevice() {
        // A fresh manager over the same database reads what was really saved, not what the live
        // profile holds in memory.
        return make<UserDataMngOffline>(userData()->getDatabase())->getOwnerUserData();
    }
    static std::string message() { return InstanceMng::getLogPanel()->getCurrentText(); }
};

TEST_F(Login, ANewPlayerGetsAnAccountAndEverySaveReachesBothStores) {
    game();
    ASSERT_EQ(stored("accounts").size(), 1U);
    EXPECT_THAT(owner()->getName(), testing::StartsWith("kd_"));
    EXPECT_EQ(savedOnDevice()->getAccountId(), ServerConnection::getAccountId());
    EXPECT_EQ(stored("userActions").at(0)["action"], "LOGGED_IN");
    EXPECT_EQ(message(), "");

    owner()->setGold(70);
    userData()->updateGold();
    // The update of a single field stores the gold as text, while the full save further down
    // stores a number, as exp shows.
    EXPECT_EQ(storedProfile()["gold"], "70");
    EXPECT_EQ(savedOnDevice()->getGold(), 70);

    owner()->setExp(9);
    // Set without an open session, so the save must not claim this social id for the account and
    // leaves the field empty.
    owner()->setExtId("1234");
    userData()->persistenceSaveData();
    Json profile = storedProfile();
    EXPECT_EQ(profile["exp"], 9);
    EXPECT_EQ(profile["extId"], "") << "there is no social session";
    EXPECT_EQ(profile["playerCreationVersion"], Utils::getAppVersion());
    EXPECT_FALSE(profile.contains("accountId"));
}

TEST_F(Login, LevelsWonOfflineSurviveAndPayOnce) {
    startOffline();
    // Reaching level_04 offline stands for winning level_01 to level_03. The login has to pay the
    // rewards of just these three into the new account.
    owner()->setCurrentLevelSku("level_04");
    owner()->addBoostToCatalog("boost_01", 2);
    owner()->setLives(3);
    owner()->setLostLifeTimeMS(TestServer::START_TIME_MS);
    restartServer();
    logInAgain();

    const auto rewards = InstanceMng::getRewardsDefMng();
    const auto expected = make<UserData>();
    // The rewards come as a list; passing them through a UserData gives the same catalog form as
    // the owner's, so that the two can be compared.
    expected->setCardCollection(rewards->getRewardedCardsForLevelRanks("level_01", "level_03"));
    ASSERT_FALSE(expected->getCardCollection().empty());
    EXPECT_EQ(owner()->getCardCollection(), expected->getCardCollection());
    EXPECT_EQ(owner()->getGold(), rewards->getRewardedGoldForLevelRanks("level_01", "level_03"));
    // Boosts and lives are not rewards: they are taken over from the device as they were.
    EXPECT_EQ(owner()->getBoostAmount("boost_01"), 2);
    EXPECT_EQ(owner()->getLives(), 3);
    EXPECT_EQ(storedProfile()["currentLevelSku"], "level_04");
}

// Three runs of one real game on one device: online, offline with the server down, and online again.
TEST_F(Login, WinsOfARunWithoutTheServerAreAddedToTheAccountOnce) {
    // One folder for each run of the process makes them runs of one device; a new folder would be
    // a new player.
    const TemporaryFolder storage;
    const auto play = [&](const std::vector<std::string>& commands) {
        DrivenProcess device({"--server", mServer.getUrl(), "--storage", storage.getPath()});
        device.run("until menuScreen");
        // The menu may appear before the login is through, so the run gives it two seconds before
        // playing or reading the state.
        device.run("wait 2");
        for (const auto& command : commands) device.run(command);
        Json profile = device.run("state")["profile"];
        EXPECT_EQ(device.finish(), 0);
        return profile;
    };
    const std::vector<std::string> winLevel = {"autoplay", "until PopupLevelCompleted", "wait 1"};
    const auto battle = [&](const std::string& level) {
        std::vector<std::string> commands{"battle " + level};
        commands.insert(commands.end(), winLevel.begin(), winLevel.end());
        return commands;
    };

    const Json online = play(battle("level_03"));
    ASSERT_EQ(online["level"], "level_04");
    mServer.stop();
    // The battle jumps ahead, so the profile goes from level_04 straight to level_07 with one
    // win's cards and gold.
    const Json offline = play(battle("level_06"));
    ASSERT_EQ(offline["level"], "level_07");
    ASSERT_EQ(offline["accountId"], online["accountId"]);
    ASSERT_GT(offline["cards"], online["cards"]);
    mServer.start();

    game();
    // The first run merges the offline win into the account. The second finds both sides equal and
    // must add nothing: a win paid twice would show as more cards or gold than at the end of the
    // offline run.
    for (int run = 0; run < 2; ++run) {
        const Json merged = play({});
        EXPECT_EQ(merged["accountId"], online["accountId"]);
        EXPECT_EQ(merged["level"], "level_07");
        EXPECT_EQ(merged["cards"], offline["cards"]) << "the account's cards and those of the level won offline";
        EXPECT_EQ(merged["gold"], offline["gold"]) << "the account's gold and that of the level won offline";
    }
}

TEST_F(Login, WhatIsPlayedWhileTheServerIsDeadIsSentWhenItIsBack) {
    game();
    killServer();
    EXPECT_TRUE(InstanceMng::getApplication()->isGamePlayable());
    owner()->setGold(55);
    userData()->updateGold();
    // Without a server the update must still reach the device's save at once.
    EXPECT_EQ(savedOnDevice()->getGold(), 55);

    drive::enterBattle(game(), "level_01");
    ASSERT_TRUE(drive::autoplay(game()));
    // The win counts as soon as the device has saved it; no server is there to confirm it.
    game().until([] { return savedOnDevice()->getCurrentLevelSku() == "level_02"; }, "the win");

    restartServer();
    // No save is asked for after the restart: coming back online must itself send what was played
    // in between, and into the same account.
    EXPECT_EQ(storedProfile()["gold"], owner()->getGold());
    EXPECT_GT(owner()->getGold(), 55) << "the first win pays";
    EXPECT_EQ(storedProfile()["currentLevelSku"], "level_02");
    EXPECT_EQ(stored("accounts").size(), 1U);
}

TEST_F(Login, ASecondDeviceTakesUpTheSocialAccount) {
    // Numbers come as text and as numbers, as both forms occur in stored profiles. The deck index
    // of -1 means that none is chosen, which lets the device's choice through.
    const auto ann = playElsewhere("ann", {{"currentLevelSku", "level_23"},
                                           {"gold", "400"},
                                           {"collection", "unit_42:3"},
                                           {"elo", 1200},
                                           {"selectedDeckIndex", -1},
                                           {"flags", "fbPosting:1,chat:0,"}});
    game();
    // Kept to be used after the login has replaced it, as a late callback might.
    const auto deviceManager = userData();
    owner()->setCurrentLevelSku("level_05");
    owner()->setSelectedDeckIndex(3);
    owner()->setFBPostingOn(false);
    const auto plugin = signIn(ann);

    EXPECT_EQ(owner()->getName(), "ann");
    EXPECT_EQ(owner()->getCurrentLevelSku(), "level_23");
    EXPECT_EQ(owner()->getGold(), 400);
    EXPECT_EQ(owner()->getOwnerCollectionToString(), "unit_42:3");
    EXPECT_EQ(owner()->getElo(), 1200);
    // Progress, gold, cards and elo are Ann's, but her deck index is -1, so the device's 3 stays.
    EXPECT_EQ(owner()->getSelectedDeckIndex(), 3);
    // Her profile names no comics; for a player at level_23 the first three maps' count as read,
    // though the device was only at level_05.
    EXPECT_EQ(owner()->getComicsReadToString(), "map_01,map_02,map_03");
    // Posting is on in the account but was turned off on this device, and the device's choice
    // holds. Chat is off in the account.
    EXPECT_FALSE(owner()->flagsIsFBPostingOn() || owner()->flagsChatOn());
    EXPECT_EQ(storedProfile()["extId"], ann.id);

    // A write through the replaced manager must come to nothing, or the device's old gold would
    // end up in Ann's account.
    deviceManager->updateGold();
    EXPECT_EQ(storedProfile()["gold"], 400) << "the manager of the device's account wrote into Ann's";

    // Only a link with this app's own scheme may reach the plugin; the second one has another id
    // and is dropped.
    const std::string link = "fb" + KDFacebookPlugin::getAppID() + "://authorize?request_ids=7";
    for (const auto& opened : {link, std::string("fb1://other")}) {
        Runtime::get().invoke(opened);
        settle();
    }
    EXPECT_THAT(plugin->links, testing::ElementsAre(link));
}

// Two real games, each with its own device: progress follows the social account from one to the other and back.
TEST_F(Login, TwoDevicesTakeTurnsOnOneSocialAccount) {
    const ServerClient ann = mServer.newSocialUser("Ann");
    const TemporaryFolder firstStorage;
    const std::vector<std::string> firstDevice{"--server", mServer.getUrl(), "--storage", firstStorage.getPath()};
    Json playedFirst;
    {
        // The process ends with this block, so the first device is closed before the second one
        // plays.
        DrivenProcess first(firstDevice);
        // The taps go through the whole sign-in: open it, give name and password, agree. This user
        // has no account yet, so the first device's own becomes the social one.
        for (const std::string& command : std::vector<std::string>{
                 "until menuScreen", "wait 1", "tap fb_button_up", "wait 0.5", "tap social_name", "type Ann",
                 "tap social_password", std::string("type ") + TestServer::PASSWORD, "tap social_sign_in", "wait 0.5",
                 "tap social_agree", "wait 1", "battle level_06", "autoplay", "until PopupLevelCompleted", "wait 1"}) {
            first.run(command);
        }
        playedFirst = first.run("state")["profile"];
        ASSERT_EQ(playedFirst["level"], "level_07");
        ASSERT_EQ(first.finish(), 0);
    }

    game();
    // Added before the sign-in, to show that taking over Ann's account leaves this device's boosts
    // alone.
    owner()->addBoostToCatalog("boost_01", 2);
    signIn(ann);
    EXPECT_EQ(owner()->getAccountId(), playedFirst["accountId"]);
    EXPECT_EQ(owner()->getCurrentLevelSku(), "level_07");
    EXPECT_EQ(owner()->getGold(), playedFirst["gold"]);
    EXPECT_EQ(DictionaryUtils::getCardsAmountPerCatalog(owner()->getCardCollection()), playedFirst["cards"]);
    EXPECT_EQ(owner()->getBoostAmount("boost_01"), 2) << "boosts stay with the device";

    // The second device moves the account from level_07 to level_09 and adds 25 gold, so the first
    // device's own save is now the older one.
    owner()->setCurrentLevelSku("level_09");
    owner()->addGold(25);
    userData()->persistenceSaveData();
    settle();

    // The same storage folder again, with its session kept: nobody signs in this time, and the
    // account's newer state must replace what the device had saved.
    DrivenProcess again(firstDevice);
    again.run("until menuScreen");
    again.run("wait 2");
    const Json resumed = again.run("state")["profile"];
    EXPECT_EQ(resumed["accountId"], playedFirst["accountId"]);
    EXPECT_EQ(resumed["level"], "level_09");
    EXPECT_EQ(resumed["gold"], owner()->getGold());
}

TEST_F(Login, ADifferentUserGetsNothingOfTheOneBefore) {
    const auto ann = playElsewhere("ann", {{"currentLevelSku", "level_12"}});
    const auto bob = playElsewhere("bob", {{"lives", 2}, {"lostLiveTimeMS", TestServer::START_TIME_MS}});
    game();
    // The device had no social user before, so Ann takes over without a reset and a boost can be
    // added under her name.
    signIn(ann);
    owner()->addBoostToCatalog("boost_01", 2);
    signIn(bob);

    // Bob is another user than the one saved on the device, so the local profile is thrown away,
    // and the player is told.
    EXPECT_EQ(message(), TextManager::getText("TID_GEN_DATA_RESET"));
    EXPECT_EQ(owner()->getBoostsToString(), "");
    EXPECT_EQ(owner()->getLives(), 2);
    EXPECT_TRUE(owner()->getCardCollection().empty());
    // Bob's profile names no level. He starts at level_01 and must not inherit Ann's level_12.
    EXPECT_EQ(storedProfile()["currentLevelSku"], "level_01");

    // After the reset, saves have to go to Bob's account and to the device alike.
    owner()->setCurrentLevelSku("level_02");
    userData()->persistenceSaveData();
    EXPECT_EQ(storedProfile()["currentLevelSku"], "level_02");
    EXPECT_EQ(savedOnDevice()->getCurrentLevelSku(), "level_02");
}

TEST_F(Login, ThePlaceholderSocialIdOfAPictureIsNobodys) {
    const auto ann = playElsewhere("ann", {{"currentLevelSku", "level_12"}});
    game();
    // This id belongs to a sample picture, not to a user. Taken for one, it would make Ann a
    // different user and cost the device its boosts.
    owner()->setExtId(UserData::SAMPLE_EXT_ID);
    owner()->addBoostToCatalog("boost_01", 2);
    signIn(ann);
    EXPECT_NE(message(), TextManager::getText("TID_GEN_DATA_RESET"));
    EXPECT_EQ(owner()->getBoostAmount("boost_01"), 2);
    EXPECT_EQ(owner()->getExtId(), ann.id);
    EXPECT_EQ(owner()->getCurrentLevelSku(), "level_12");
}

TEST_F(Login, TheStandInForADamagedFileDoesNotWipeTheAccount) {
    game();
    owner()->addBoostToCatalog("boost_01", 2);
    userData()->updateBoosts();
    // A manager over a new, empty database: the device now has nothing, while the account still
    // holds the boosts. The merge must not take the empty profile for the newer truth.
    InstanceMng::registerUserDataMng(make<UserDataMngOffline>(make<ProfileDatabase>()));
    logInAgain();
    EXPECT_EQ(storedProfile()["boosts"], "boost_01:2");
}

TEST_F(Login, ABrokenAnswerIsNotMerged) {
    game();
    owner()->setCardCollection({"unit_42:3"});
    userData()->persistenceSaveData();
    // The account still exists, but its profile is an empty object. Merging it would replace the
    // cards by nothing, so the login has to count as failed and the game goes on offline with its
    // own save.
    Backend::get().replaceProfile(Json::object());
    logInAgain();
    EXPECT_FALSE(Utils::smInternetAvailable);
    EXPECT_TRUE(Main::smGamePlayable);
    EXPECT_EQ(savedOnDevice()->getOwnerCollectionToString(), "unit_42:3");
}

TEST_F(Login, ARefusedLoginMakesOneAccountOfTheLocalProfileAndFallsBackOnTheDevice) {
    // This user is known to the social network but linked to no account, so the social login is
    // bound to be refused.
    const auto unlinked = mServer.newSocialUser("Ann");
    startOffline();
    // An account id that the server does not know, so the device cannot log in to its old account
    // either.
    owner()->setAccountId("lost");
    owner()->setName("Ann");
    owner()->setGold(80);
    const auto plugin = make<SignedInPlugin>(unlinked);
    InstanceMng::registerFacebookPlugin(plugin);
    mServer.start();
    game().until([&] { return !plugin->isSessionOpen(); }, "the social logout");

    untilLoggedIn();
    Json profile = stored("accounts").at(0)["profile"];
    // The new account takes the local profile with its gold; the name is put in lower case and
    // given a number.
    EXPECT_EQ(profile["playerName"], "ann2");
    EXPECT_EQ(profile["gold"], 80);
    mServer.stop();
    const auto log = split(mServer.readLog(), '\n');
    // One request in the whole log: the refusal must not lead to a second account.
    EXPECT_EQ(std::ranges::count_if(log, [](const auto& line) { return contains(line, "/v1/accounts"); }), 1);
}

TEST_F(Login, ComingBackToALapsedSessionLogsInAgain) {
    game();
    const auto before = userData();
    // After 31 days the server no longer accepts the session, while the game still believes in it.
    mServer.advanceTime(31 * TestServer::DAY_MS);
    // Leaving and returning makes the game check its session; the new manager at the end shows
    // that it logged in again by itself.
    Runtime::get().setActive(false);
    Runtime::get().setActive(true);
    settle();
    EXPECT_TRUE(ServerConnection::isOnline());
    EXPECT_NE(userData(), before);
}

// A server that answers nonsense

/// The game against a server that takes every request and answers something that is no backend's answer.
class NonsenseServer : public GameTest {
protected:
    void answerAll(const std::string& login, const std::string& account) {
        // The ping is answered properly, so the server counts as reachable and each failure comes
        // from the answers themselves.
        mServer.answer("/v1/ping", 200, "{}");
        mServer.answer("/v1/login", 200, login);
        mServer.answer("/v1/me", 200, account);
        // JSON that breaks off in the middle, so that parsing it fails.
        for (const char* path : {"/v1/scripts/now", "/v1/data/gameInfo/search", "/v1/push/register"})
            mServer.answer(path, 200, "{\"what\": [");
    }

    /// Plays a little offline, then lets the game log in against the server.
    void playAndLogIn() {
        drive::DriverOptions options;
        options.game.server = mServer.url("");
        launch(options).until("menuScreen");
        game().wait(1);
        const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
        // This is the progress that expectTheProfileAsItWas() looks for. It is saved before the
        // logins, which must neither change nor lose it.
        owner->setCurrentLevelSku("level_03");
        owner->setCardCollection({"unit_42:3"});
        InstanceMng::getUserDataMng()->persistenceSaveData();
        // Two attempts on top of those the game makes by itself, so that what one failed login
        // leaves behind meets the next.
        for (int attempt = 0; attempt < 2; ++attempt) {
            InstanceMng::getServerConnection()->loginUser();
            game().wait(1);
        }
    }

    void expectTheProfileAsItWas() {
        EXPECT_FALSE(ServerConnection::isOnline());
        // The manager is still the offline one: a failed login must not have put an online manager
        // in its place.
        EXPECT_EQ(as<UserDataMngOnline>(InstanceMng::getUserDataMng()), nullptr);
        EXPECT_TRUE(Main::smGamePlayable);
        const auto saved = make<UserDataMngOffline>(InstanceMng::getUserDataMng()->getDatabase())->getOwnerUserData();
        EXPECT_EQ(saved->getCurrentLevelSku(), "level_03");
        EXPECT_EQ(saved->getOwnerCollectionToString(), "unit_42:3");
    }

    /// Of the requests that began so.
    int count(std::string_view start) {
        // The match is by prefix. Callers end the path with a space, so that "POST /v1/accounts "
        // does not take in longer paths.
        return static_cast<int>(std::ranges::count_if(
            mServer.getRequests(), [&](const std::string& request) { return request.starts_with(start); }));
    }

    /// Lets the monitor see the server go and come back.
    void goAndComeBack() {
        // One poll interval and a second more, so that at least one ping falls into each of the
        // two states.
        constexpr double MONITOR_ROUND_SECONDS = ReachabilityMonitor::POLL_INTERVAL_MS / 1000.0 + 1;
        mServer.answer("/v1/ping", 503);
        game().wait(MONITOR_ROUND_SECONDS);
        mServer.answer("/v1/ping", 200, "{}");
        game().wait(MONITOR_ROUND_SECONDS);
    }

    ScriptedServer mServer;
};

// It takes every new account, and then refuses to log in with it.
TEST_F(NonsenseServer, ALoginAnsweredWithNonsenseMakesOneAccountAnAttemptAndLeavesThePlayerOffline) {
    answerAll("what?", "what?");
    mServer.answer("/v1/accounts", 200, "{}");
    playAndLogIn();
    expectTheProfileAsItWas();
    const int creations = count("POST /v1/accounts ");
    EXPECT_GE(creations, 2);
    // A refused login leads to a new account and one more login, so two creations go with four
    // logins. A loop within an attempt would break this ratio.
    EXPECT_EQ(count("POST /v1/login "), 2 * creations) << "each attempt logs in, makes an account and logs in again";
}

TEST_F(NonsenseServer, AnAccountThatIsNoneIsNotMerged) {
    // The login gives a token, but the profile is a list of field names where an object belongs.
    // It is refused, and since the login itself was let in, no account is made either.
    answerAll(R"({"token": "t"})", R"({"_id": "x", "profile": ["collection", "gold"]})");
    playAndLogIn();
    expectTheProfileAsItWas();
    EXPECT_EQ(count("POST /v1/accounts "), 0);
}

// A login that is let in to an account that cannot be read is no login, and is tried again.
TEST_F(NonsenseServer, ALoginWithoutItsAccountIsTriedAgainWhenTheServerComesBack) {
    answerAll(R"({"token": "t"})", R"({"_id": 7, "profile": [1, 2]})");
    playAndLogIn();
    const int logins = count("POST /v1/login ");
    goAndComeBack();
    // Exactly one more: the return of the server sets off one login, not one for each ping that
    // passes.
    EXPECT_EQ(count("POST /v1/login "), logins + 1);
    expectTheProfileAsItWas();
}

// While the pings pass, a login that keeps failing is tried again, and ever less often: in ten minutes, the pauses go
// from seconds to minutes.
TEST_F(NonsenseServer, ALoginThatKeepsFailingWhileThePingsPassIsTriedAgainEverLessOften) {
    answerAll(R"({"token": "t"})", R"({"_id": 7, "profile": [1, 2]})");
    playAndLogIn();
    const int logins = count("POST /v1/login ");
    game().wait(60);
    // Both counts start from the logins already made, and the second one includes the first
    // minute. At least two within 60 s and at most ten within 600 s can hold together only if the
    // pauses grow.
    const int inAMinute = count("POST /v1/login ") - logins;
    game().wait(540);
    const int inTenMinutes = count("POST /v1/login ") - logins;
    EXPECT_GE(inAMinute, 2) << "tried again within seconds";
    EXPECT_LE(inTenMinutes, 10) << "then minutes apart";
    expectTheProfileAsItWas();
}

// The login is left unanswered, in real time, while the game's own time runs on.
TEST_F(NonsenseServer, TheTitleWaitsForALoginButNotForEver) {
    // Only the ping has an answer, so the server is there but the login stays open.
    mServer.answer("/v1/ping", 200, "{}");
    drive::DriverOptions options;
    options.game.server = mServer.url("");
    options.lockstep = false;
    launch(options);
    const auto hasAskedToLogIn = [this] {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(5));  // the loader's threads and the server's run in real time
        return count("POST /v1/login ") > 0;
    };
    game().until(hasAskedToLogIn, "the login", 300);
    // By now the three seconds that an unanswered version check is given have passed, so it is the
    // login that still holds the title.
    game().wait(3.5);
    EXPECT_FALSE(InstanceMng::getApplication()->isGamePlayable());
    // 10.5 s after the login was seen, the wait must have been given up.
    game().wait(7);
    EXPECT_TRUE(InstanceMng::getApplication()->isGamePlayable());
}

// The version check

TEST(Versions, CompareAsNumbers) {
    // As text, "1.10.0" would sort before "1.9.0". The parts are compared as numbers, and one that
    // is missing counts as 0, so "1.2" equals "1.2.0" and is older than "1.2.1". An empty version
    // makes nothing older.
    EXPECT_TRUE(isVersionOlder("1.9.0", "1.10.0"));
    EXPECT_FALSE(isVersionOlder("1.10.0", "1.9.0"));
    EXPECT_TRUE(isVersionOlder("1.2", "1.2.1"));
    EXPECT_FALSE(isVersionOlder("1.2", "1.2.0"));
    EXPECT_FALSE(isVersionOlder("1.0.0", ""));
}

TEST_F(Login, ANewVersionIsAnnouncedAndARequiredOneStopsTheGame) {
    // A version higher than the game's own with no demand to update: the player is told and can
    // play on.
    mServer.operate({"set-game-info", "ios", R"({"v": "99.0"})"});
    game();
    EXPECT_EQ(message(), TextManager::getText("TID_GEN_UPDATE_AVAILABLE"));

    mServer.operate({"set-game-info", "ios", R"({"updateRequired": true})"});
    InstanceMng::getApplication()->checkGameVersion();
    game().until("TID_GEN_UPDATE_NEEDED");
    // Longer than the three seconds after which an unanswered check gives way, so an answer that
    // demands the update is seen not to expire.
    game().wait(4);
    EXPECT_FALSE(Main::smGamePlayable);
    game().tap(Point{512, 565});  // where the accept button would be
    game().tap(Point{20, 400});
    // A tap beside the notice and the back key are the other ways by which a popup might close or
    // the game might quit.
    game().pressBackKey();
    game().wait(2);
    EXPECT_TRUE(isVisible("TID_GEN_UPDATE_NEEDED"));
    EXPECT_FALSE(Runtime::get().isExitRequested());

    // Nothing takes the notice away, not even a later answer that lets the game be played.
    mServer.operate({"set-game-info", "ios", R"({"updateRequired": false})"});
    InstanceMng::getApplication()->checkGameVersion();
    game().wait(4);
    EXPECT_TRUE(Main::smGamePlayable);
    EXPECT_TRUE(isVisible("TID_GEN_UPDATE_NEEDED"));
}

TEST_F(Login, AnUnansweredVersionCheckGivesWayAfterThreeSeconds) {
    game();
    mServer.stop();
    // Reset by hand, since the game has already been let through once; only the check can set it
    // again.
    Main::smGamePlayable = false;
    InstanceMng::getApplication()->checkGameVersion();
    // The first check began 2 s before the second. At 2.9 s play is still closed, at 3.1 s it is
    // open; had the second check started the time anew, it would stay closed until 5 s.
    game().wait(2);
    InstanceMng::getApplication()->checkGameVersion();  // does not put off the first
    game().wait(0.9);
    EXPECT_FALSE(Main::smGamePlayable);
    game().wait(0.2);
    EXPECT_TRUE(Main::smGamePlayable);
}

TEST_F(Login, AServerThatHangsHoldsUpTheTitleForThreeSecondsAtMost) {
    // A stopped process keeps its port, so connections are not refused but simply get no answer.
    // That is a different case from a server that is down.
    kill(mServer.getProcessId(), SIGSTOP);
    drive::DriverOptions options;
    options.lockstep = false;
    launch(options);
    const auto hasStarted = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the loader's threads run in real time
        return Root::mRootInitialized;
    };
    game().until(hasStarted, "the title", 300);
    game().wait(3.1);
    EXPECT_TRUE(InstanceMng::getApplication()->isGamePlayable());
    // Let go on before the fixture ends: a stopped process does not act on an ordinary request to
    // terminate until it is continued.
    kill(mServer.getProcessId(), SIGCONT);
}

// Uncaught errors

TEST_F(Login, ErrorsAreReportedAtOnceOrAfterTheLoginAndHoldNoSecret) {
    const auto ann = playElsewhere("ann", {});
    startOffline();
    std::string traced;
    // Setting a sink hands back the one before. The new one collects each line and passes it on,
    // so the usual trace loses nothing.
    const TraceSink journal = setTraceSink({});
    setTraceSink([&](std::string_view line) {
        traced.append(line).append("\n");
        journal(line);
    });
    guarded([] { fail("while offline"); });
    // Moved between the two errors, so that their times tell which clock each was stamped with.
    mServer.advanceTime(TestServer::DAY_MS);
    restartServer();
    guarded([] { throw std::system_error(std::make_error_code(std::errc::io_error), "while online"); });

    auto errors = stored("uncaughtErrors");
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[0]["errStackTrace"], "while offline");
    EXPECT_EQ(errors[0]["errId"], "");
    EXPECT_EQ(errors[0]["online"], "");
    // The first error was kept until the login but has the time at which it happened, a day before
    // the server's present time.
    EXPECT_LT(errors[0]["currentTimeMS"], mServer.getTime());
    // The code of std::errc::io_error, 5, is taken from the exception; the first error carried no
    // code and left the field empty.
    EXPECT_EQ(errors[1]["errId"], "5");
    EXPECT_EQ(errors[1]["online"], "true");
    EXPECT_EQ(errors[1]["screen"], "menuScreen");
    EXPECT_EQ(errors[1]["currentTimeMS"], mServer.getTime());
    EXPECT_EQ(game().takeProblems().size(), 2U);

    // The social login and its records pass through the trace too.
    signIn(ann);
    ASSERT_EQ(owner()->getName(), "ann");
    // All places where a secret could be written down are joined into one text: the trace, both
    // collections on the server and the local log.
    const std::string told = traced + Json(stored("uncaughtErrors")).dump() + Json(stored("userActions")).dump() +
                             readFile(Runtime::get().getStorageFolder() / "analytics.log");
    setTraceSink(journal);
    // Proof that the login did pass through the trace; without it the checks below would also hold
    // for an empty text.
    ASSERT_THAT(traced, HasSubstr("SILENT LOGIN"));
    const auto& application = *InstanceMng::getApplication();
    for (const std::string& secret : {Runtime::get().getDeviceId(), application.getSecretKey(),
                                      application.getApiKey(Config::PRODUCTION_BUILD), ann.token}) {
        // An empty secret is found in any text and a very short one might turn up by chance, so
        // neither could show anything.
        ASSERT_GE(secret.size(), 8U);
        EXPECT_THAT(told, Not(HasSubstr(secret)));
    }
    EXPECT_THAT(told, Not(HasSubstr("Bearer")));
}

}  // namespace
}  // namespace brackmoor
