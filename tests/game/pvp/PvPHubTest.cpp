/*
 * Drives one game in this process through the online hub, against a real server and, where needed,
 * rival games in processes of their own or strangers who exist only as requests to the server.
 * Tests tap and type in the owner's game, let its time run, then compare what it shows with the
 * matches and profile that the server has stored. The owner and the rivals advance separately, so
 * each handshake is written as alternating steps, and a side that isn't run notices nothing. Tests
 * that end a wait or an offer finish by checking that the owner is free again.
 */
#include <list>

#include "drive/Battles.h"
#include "drive/GameState.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchWrites.h"
#include "game/model/rules/ConfigDef.h"
#include "game/screens/pvp/KDPvPScreen.h"
#include "game/view/components/LogPanel.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/InputEvent.h"
#include "platform/runtime/Date.h"
#include "platform/text/TextField.h"
#include "support/DrivenProcess.h"
#include "support/OnABadNetwork.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Texts = std::vector<std::string>;

constexpr auto OK = "TID_GEN_BUTTON_OK";
constexpr auto CLOSE = "close_button_up";

/// The owner on the hub. Rivals are games of their own, whose time stands still between their commands.
class PvPHub : public OnlineGameTest {
protected:
    void SetUp() override { drive::enterPvPHub(game()); }

    static void play(DrivenProcess& player, const Texts& commands) {
        for (const auto& command : commands) player.run(command);
    }
    void tapAll(const Texts& names) {
        for (const auto& name : names) game().tap(name);
    }

    // Rivals get the seeds 2, 3 and so on in the order they are made, so no two in a test share
    // one.
    DrivenProcess& newRival() {
        const auto seed = std::to_string(mRivals.size() + 2);
        auto& rival = mRivals.emplace_back(Texts{"--server", mServer.getUrl(), "--seed", seed});
        rival.run("hub");
        return rival;
    }

    // Settles after the indicator shows, because tests read the stored match straight after this
    // call.
    void enqueue() {
        tapAll({"TID_PVP_OPPONENT", OK});
        game().until("PvPQueueIndicator");
        settle();
    }
    // The rival's clock stops when this returns, so the short wait at the end is its time to
    // finish queueing.
    DrivenProcess& queuedRival() {
        auto& rival = newRival();
        play(rival, {"tap TID_PVP_OPPONENT", "tap TID_GEN_BUTTON_OK", "until PvPQueueIndicator", "wait 0.3"});
        return rival;
    }

    /// A waiting match of somebody who will never answer.
    ServerClient waitingStranger(const std::string& name, int elo, int window) {
        auto stranger = mServer.newPlayer(name, {{"elo", elo}});
        stranger.must("POST", "/v1/data/matches",
                      {{"u1", {{"uid", stranger.id}, {"nick", name}}},
                       {"status", "ready"},
                       {"elo", elo},
                       {"eloOffset", window},
                       {"currentTimeMS", mServer.getTime()}});
        return stranger;
    }

    /// A match that two strangers have set up between them, which a stale notice may still bring to the owner.
    MatchRecord strangersMatch() {
        auto creator = mServer.newPlayer("creator", {{"elo", 1000}});
        auto joiner = mServer.newPlayer("joiner", {{"elo", 1000}});
        const auto created = creator.must(
            "POST", "/v1/data/matches",
            MatchWrites::createRandom({.uid = creator.id, .nick = "creator", .elo = 1000}, 10, Date::now()));
        const auto path = "/v1/data/matches/" + created["_id"].get<std::string>();
        joiner.must(
            "PUT", path,
            MatchWrites::join(MatchRecord::fromJson(created), {.uid = joiner.id, .nick = "joiner", .elo = 1000}));
        return MatchRecord::fromJson(joiner.must("GET", path));
    }

    /// Rating, matches played and matches won.
    static std::vector<int> recordOf(DrivenProcess& player) {
        const Json profile = player.run("state")["profile"];
        return {profile["elo"], profile["matchesPlayed"], profile["matchesWon"]};
    }
    static std::vector<int> ownRecord() {
        return {owner()->getElo(), owner()->getMatchesPlayed(), owner()->getMatchesWon()};
    }

    void connectSocially(const std::string& name) {
        tapAll({"ConnectButton", "social_name"});
        game().type(name);
        game().tap("social_password");
        game().type(TestServer::PASSWORD);
        tapAll({"social_register", "social_agree"});
        game().wait(3);
    }

    /// A player of the social network who is a friend of the owner's, once the owner is connected as "Ann".
    ServerClient friendOfAnn(const std::string& name) {
        auto player = mServer.newPlayer(name);
        const ServerClient user = mServer.newSocialUser(name);
        player.must("POST", "/v1/me/link", {{"fb_uid", user.id}, {"fb_access_token", user.token}});
        mServer.operate({"befriend", "Ann", name});
        return player;
    }
    /// Answers the id of the friend match to which `inviter` has invited the owner.
    std::string invite(ServerClient& inviter) {
        const MatchPlayer invited{.uid = owner()->getAccountId(), .nick = owner()->getName()};
        const MatchPlayer creator{.uid = inviter.id, .nick = "inviter"};
        return inviter.must("POST", "/v1/data/matches",
                            MatchWrites::createForFriend(creator, invited, 10, Date(mServer.getTime())))["_id"];
    }

    // The owner accepts first and has to wait, then the rival accepts and enters the battle, and
    // only then can the owner follow. The status is read from the last match stored, so the one
    // being played must be the newest.
    void bothAcceptAndFight(DrivenProcess& rival) {
        game().tap("PopupOpponentFound>TID_GEN_BUTTON_OK");
        game().until("PopupWaitingForOpponent");
        play(rival, {"tap PopupOpponentFound>TID_GEN_BUTTON_OK", "until battleScreenPvP"});
        game().until("battleScreenPvP");
        EXPECT_EQ(stored("matches").back()["status"], "active");
    }

    // Compares only the beginning, so a message may go on after the text that the id stands for.
    void untilSaid(const std::string& textId, double seconds = 5) {
        const auto text = TextManager::getText(textId);
        game().until([&] { return InstanceMng::getLogPanel()->getCurrentText().starts_with(text); }, textId, seconds);
    }

    // The second of waiting lets a late answer or a closing popup show its effect before the
    // flags, the indicator and the popups are checked.
    void expectIdle() {
        game().wait(1);
        EXPECT_FALSE(PvPConnectionMng::smUserInPvPQueue || PvPConnectionMng::smUserSettingUpForMatch);
        EXPECT_FALSE(isVisible("PvPQueueIndicator"));
        EXPECT_FALSE(InstanceMng::getPopupMng()->getPopupShown());
    }
    // Leaves the popup for online play open, so it belongs at the end of a test.
    void expectFreeToQueueAgain() {
        expectIdle();
        game().tap("TID_PVP_OPPONENT");
        game().until("PopupPlayPvPOnline");
    }

    /// "1 ANN 1200 3" for each row.
    Texts ranking() {
        // The answer of the server has to be in before the rows are read. Cells follow the order
        // of the row's children, and children that aren't text, such as pictures, are passed over.
        settle();
        Texts rows;
        for (const auto& row : as<ScrollContainer>(drive::findAll("ScrollContainer").at(0))->getItems()) {
            Texts cells;
            for (const auto& child : as<Sprite>(row)->getChildren()) {
                if (const auto field = as<TextField>(child)) cells.push_back(field->getText());
            }
            rows.push_back(join(cells, " "));
        }
        return rows;
    }

    // Leaves the field in editing, without Enter, for tests of what happens when it is left in
    // another way.
    void typeName(const std::string& name) {
        game().tap("PlayerNameField");
        game().type(name);
    }
    void submitName(const std::string& name) {
        typeName(name);
        game().pressKey(EditKey::Enter);
        settle();
    }

private:
    // A list, because tests hold references to earlier rivals while new ones are added, and a
    // vector would move them as it grows.
    std::list<DrivenProcess> mRivals;
};

// The queue

TEST_F(PvPHub, TheWindowWidensUntilTheSearchGivesUp) {
    mServer.operate({"set-config", R"({"defaultELOOffset": 50, "eloIncreaseOffset": 100, "eloMaxOffset": 200})"});
    enqueue();
    game().tap("TID_PVP_CUSTOMIZE");
    untilSaid("TID_PVP_FEATURE_BLOCKED");
    game().wait(8);
    // One widening has taken place: 50 + 100 = 150. Another would make 250, beyond the maximum of
    // 200, so the search is about to give up.
    EXPECT_EQ(stored("matches").at(0)["eloOffset"], 150);

    untilSaid("TID_PVP_OPPONENT_NOTFOUND", 8);
    EXPECT_EQ(stored("matches").at(0)["status"], "dead");
    expectFreeToQueueAgain();
}

// The owner is rated 1000. "low" accepts 985 to 1005 and "edge" 1000 to 1020, so both would do and
// the better rated one is taken. "beyond" starts at 1001 and misses by a point.
TEST_F(PvPHub, JoinsTheBestRatedMatchWhoseWindowHoldsThePlayer) {
    waitingStranger("low", 995, 10);
    waitingStranger("edge", 1010, 10);
    waitingStranger("beyond", 1011, 10);
    enqueue();
    Texts statuses;
    for (const auto& match : stored("matches")) statuses.push_back(match["status"]);
    EXPECT_THAT(statuses, ElementsAre("ready", "usersAccepting", "ready"));
}

TEST_F(PvPHub, TheWaitEndsByTheIndicatorOrWithTheConnection) {
    enqueue();
    tapAll({"PvPQueueIndicator", OK});
    untilSaid("TID_PVP_QUEUE_LEFT");
    EXPECT_EQ(stored("matches").at(0)["status"], "dead");

    // Queueing a second time also shows that leaving by the indicator has freed the owner.
    enqueue();
    killServer();
    expectIdle();
}

// The handshake

TEST_F(PvPHub, APlayerWhoWaitsOnTheMapIsMatchedThere) {
    enqueue();
    game().pressBackKey();
    game().until("mapScreen");
    EXPECT_TRUE(isVisible("PvPQueueIndicator"));
    bothAcceptAndFight(queuedRival());
}

// The first rival and the owner are paired before the third arrives, so the third finds no open
// match and has to create its own, the second one stored.
TEST_F(PvPHub, TheThirdInTheQueueWaitsForAFourth) {
    auto& first = queuedRival();
    enqueue();
    auto& third = queuedRival();
    game().tap("PopupOpponentFound>TID_GEN_BUTTON_OK");
    game().until("PopupWaitingForOpponent");
    play(first, {"tap PopupOpponentFound>TID_GEN_BUTTON_OK", "until battleScreenPvP"});
    game().until("battleScreenPvP");

    play(third, {"wait 9", "expect popup null", "until PvPQueueIndicator"});
    const auto matches = stored("matches");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0]["status"], "active");
    EXPECT_EQ(matches[1]["status"], "ready");

    // Only the two who play have the provisional loss of a ranked match.
    EXPECT_THAT(ownRecord(), ElementsAre(985, 1, 0));
    EXPECT_THAT(recordOf(first), ElementsAre(985, 1, 0));
    EXPECT_THAT(recordOf(third), ElementsAre(1000, 0, 0));
}

TEST_F(PvPHub, AnOpponentFoundAtTheLastMomentIsStillPlayed) {
    mServer.operate({"set-config", R"({"eloMaxOffset": 20})"});
    enqueue();
    auto& rival = queuedRival();
    game().until("PopupOpponentFound");
    // Ten seconds carry the owner past the end of the short search. The offer already on screen
    // must outlive it.
    game().wait(10);
    bothAcceptAndFight(rival);
}

TEST_F(PvPHub, ADeclinedOfferFreesBothPlayers) {
    auto& rival = queuedRival();
    enqueue();
    // The owner has accepted before the rival declines, so the test covers the player who is
    // already waiting as well as the one who refuses.
    game().tap("PopupOpponentFound>TID_GEN_BUTTON_OK");
    game().until("PopupWaitingForOpponent");
    play(rival, {"tap PopupOpponentFound>close_button_up", "until TID_PVP_CANCELLED", "until !PvPQueueIndicator"});
    untilSaid("TID_PVP_CANCELLED");
    EXPECT_EQ(stored("matches").at(0)["status"], "dead");
    EXPECT_THAT(ownRecord(), ElementsAre(1000, 0, 0));
    EXPECT_THAT(recordOf(rival), ElementsAre(1000, 0, 0));
    expectFreeToQueueAgain();
}

TEST_F(PvPHub, AnOfferLeftToRunOutFreesBothPlayers) {
    enqueue();
    auto& rival = queuedRival();
    play(rival,
         {"until PopupOpponentFound", "tap PopupOpponentFound>TID_GEN_BUTTON_OK", "until PopupWaitingForOpponent"});
    game().until("PopupOpponentFound");
    game().wait(21);
    untilSaid("TID_PVP_CANCELLED", 2);
    EXPECT_EQ(stored("matches").at(0)["status"], "dead");

    // The rival's clock stood still during the owner's 21 seconds, so it needs time of its own to
    // hear that the match is dead.
    play(rival, {"until TID_PVP_CANCELLED 5", "until !PvPQueueIndicator", "expect popup null"});
    EXPECT_THAT(ownRecord(), ElementsAre(1000, 0, 0));
    EXPECT_THAT(recordOf(rival), ElementsAre(1000, 0, 0));
    expectFreeToQueueAgain();
}

// The popup for leaving the queue hides the offer for 7 seconds, and the offer is then seen for 10
// more. It has to end within another 4, about 21 in all, which it couldn't do if the countdown had
// paused while hidden.
TEST_F(PvPHub, AnOfferKeepsRunningOutBehindAnotherPopup) {
    enqueue();
    game().tap("PvPQueueIndicator");
    queuedRival();
    untilSaid("TID_PVP_CLOSE_POPUP");
    game().wait(7);
    game().tap(CLOSE);
    game().until("PopupOpponentFound");
    game().wait(10);
    EXPECT_TRUE(isVisible("PopupOpponentFound"));
    untilSaid("TID_PVP_CANCELLED", 4);
    EXPECT_EQ(stored("matches").at(0)["status"], "dead");
    expectFreeToQueueAgain();
}

TEST_F(PvPHub, AnOpponentWhoNeverAcceptsIsGivenUp) {
    waitingStranger("mute", 1000, 10);
    enqueue();
    game().tap("PopupOpponentFound>TID_GEN_BUTTON_OK");
    // The stranger never writes again, so it is the owner's game that has to end the wait and mark
    // the match dead.
    untilSaid("TID_PVP_CANCELLED", 22);
    EXPECT_EQ(stored("matches").at(0)["status"], "dead");
    expectFreeToQueueAgain();
}

// A stale offer may name a match that the owner can no longer read. Nothing of it is the owner's to call off, and the
// owner must not be left setting up a match that will never start.
TEST_F(PvPHub, AnOfferThatCannotBeReadAgainEndsOnlyTheOwnersWait) {
    const MatchRecord match = strangersMatch();
    for (const char* button : {OK, CLOSE}) {
        // Sets by hand what a notice would have left behind: the match id, the flag and the time
        // to accept, all in place before the popup opens. Both buttons are tried, as each has its
        // own way out.
        ServerConnection::smCurrentMatchId = match.id;
        PvPConnectionMng::smUserSettingUpForMatch = true;
        PvPMatchEvents::smTimeLeftAcceptOpponentFound = Config::getConfig()->getPvPOpponentFoundTime();
        InstanceMng::getPopupMng()->openOpponentFoundPopup(match.id, TextManager::getText("TID_PVP_OPPONENT_ACCEPTED"),
                                                           match, /*invited=*/false, /*friendMatch=*/false);
        game().tap(std::string("PopupOpponentFound>") + button);
        expectIdle();
    }
    // The strangers' match must be untouched, and the log shows that the game didn't even try to
    // change it.
    EXPECT_EQ(stored("matches").at(0)["status"], "usersAccepting");
    EXPECT_THAT(mServer.readLog(), Not(HasSubstr("PATCH /v1/data/matches/" + match.id)));
}

TEST_F(PvPHub, AcceptingWithoutAServerLeavesNobodyStuck) {
    waitingStranger("mute", 1000, 10);
    enqueue();
    game().until("PopupOpponentFound");
    // The server goes down after the offer is shown and before the tap, so the acceptance itself
    // is the request that fails.
    mServer.stop(SIGKILL);
    game().tap(OK);
    expectIdle();
}

TEST_F(PvPHub, TheOperatorsCanCloseOnlinePlay) {
    mServer.operate({"set-game-info", "ios", R"({"v": "99.0.0"})"});
    game().tap("TID_PVP_OPPONENT");
    untilSaid("TID_GEN_UPDATE_PVP");

    // The reason is written by the operators, so the pattern matches it as the end of whatever
    // text surrounds it.
    mServer.operate({"set-game-info", "ios", R"({"pvpAvailable": "0", "pvpUnavailableReason": "Back at noon"})"});
    game().tap("TID_PVP_OPPONENT");
    game().until("*Back at noon");
    expectIdle();
}

TEST_F(PvPHub, FriendsRankAndChallengeEachOther) {
    auto& bob = newRival();
    const std::string password = TestServer::PASSWORD;
    play(bob, {"tap ConnectButton", "tap social_name", "type Bob", "tap social_password", "type " + password,
               "tap social_register", "tap social_agree", "wait 3"});
    connectSocially("Ann");
    EXPECT_FALSE(isVisible("TID_PVP_LOGIN_FACEBOOK_RANKING"));
    EXPECT_THAT(ranking(), testing::IsEmpty());

    mServer.operate({"befriend", "Ann", "Bob"});
    mServer.operate({"set-game-info", "ios", R"({"socialPopupsEnabled": false})"});
    // The friendship and the setting were changed on the server behind the game's back, so both
    // are fetched again before the ranking is read.
    gateway()->getGameInfo();
    InstanceMng::getFacebookPlugin()->getFriendsList();
    EXPECT_THAT(ranking(), ElementsAre("1 ME 1000 0")) << "Bob has not played yet";

    tapAll({"TID_PVP_FRIEND", OK, "social_friend_Bob", "social_send"});
    game().until("PvPQueueIndicator");
    settle();
    play(bob, {"until \"* CHALLENGES YOU*\"", "tap TID_GEN_BUTTON_OK", "tap PopupPlayPvPOnline>TID_GEN_BUTTON_OK",
               "until PopupWaitingForOpponent"});
    game().until("BOB HAS TAKEN UP*");
    game().tap(OK);
    game().until("battleScreenPvP");
    // A match between friends isn't ranked: Bob still has no match played, where a ranked one
    // would already have booked the provisional loss.
    play(bob, {"until battleScreenPvP", "expect profile.matchesPlayed 0"});
    EXPECT_TRUE(PvPConnectionMng::smPlayingAgainstFBFriend);
}

TEST_F(PvPHub, AChallengeThatIsGoneWhenTakenUpLeavesThePlayerFree) {
    connectSocially("Ann");
    auto inviter = friendOfAnn("Inviter");
    const std::string withdrawn = invite(inviter);
    inviter.must("PATCH", "/v1/data/matches/" + withdrawn, MatchWrites::dead(withdrawn));
    game().wait(3);  // the invitation's own notice comes to nothing

    // The first match is dead and the second belongs to others, so taking up the challenge fails
    // in two ways. Both ids are made before the loop starts, and the state is set by hand as a
    // notice would leave it.
    for (const std::string& id : {withdrawn, strangersMatch().id}) {
        ServerConnection::smCurrentMatchId = id;
        PvPConnectionMng::smUserSettingUpForMatch = true;
        InstanceMng::getPopupMng()->openPlayPvPOnlinePopup(/*goToSync=*/true);
        game().tap(std::string("PopupPlayPvPOnline>") + OK);
        expectIdle();
        EXPECT_FALSE(isVisible("PopupWaitingForOpponent"));
    }
}

/// The owner on the hub, with every push poll of the game refused by the server, as one whose cursor was spoilt on
/// the way; the game keeps registering again.
class PvPHubDeaf : public OnABadNetwork<PvPHub> {
protected:
    // Set in the constructor, which runs before `SetUp` opens the hub, so the hub is entered with
    // polls already refused.
    PvPHubDeaf() { mProxy.refusePolls(true); }
};

// A friend's challenge is told by its notice alone, which the registration afresh loses: the game looks for it.
TEST_F(PvPHubDeaf, AChallengeSentWhileThePollsAreRefusedStillComes) {
    connectSocially("Ann");
    auto inviter = friendOfAnn("Inviter");
    // Two refusals show that the game has tried again and failed again. The challenge is sent only
    // then, while no notice can arrive, and polls are let through a second later.
    game().until([&] { return mProxy.getLog().size() >= 2; }, "two polls refused", 10);
    invite(inviter);
    game().wait(1);
    mProxy.refusePolls(false);
    game().until("PopupOpponentFound>* CHALLENGES YOU*", 40);
    EXPECT_THAT(mProxy.getLog(), testing::Each(HasSubstr("push/poll: refused")));
}

// One device

TEST_F(PvPHub, EachPlayerOnOneDeviceKeepsTheirOwnChoiceOfDeck) {
    // Decks 0 to 2 are now playable while the choice for online play points at 3, which is why the
    // first attempt is turned down with a message.
    for (const int deck : {1, 2}) owner()->importDeck(owner()->getDeck(0), deck);
    owner()->setSelectedDeckIndex(1, /*persist=*/true);
    owner()->setSelectedDeckIndexPvP(3);
    tapAll({"TID_PVP_OFFLINE", OK});
    untilSaid("TID_GEN_DECK_AVAILABLE");
    // The numbers in these names count from 1, the deck indices from 0. Red takes index 2 and blue
    // index 0, and the tap on blue's fourth, index 3, must not replace that choice.
    tapAll({"deck_title_red#3", "deck_title_blue#1", "deck_title_blue#4", CLOSE});

    // As after an online match.
    game().until("!PopupPlayPvPOffline");
    // Puts a blank opponent in place of the local one, so the second player's deck has to come
    // back from what was kept.
    ServerConnection::smOpponentUserData = make<UserData>();
    userData()->getOpponentUserData(/*fromServer=*/true);

    tapAll({"TID_PVP_OFFLINE", OK});
    game().until("battleScreenPvP");
    EXPECT_FALSE(Root::smBattleData.online);
    EXPECT_EQ(owner()->getSelectedDeckIndexPvP(), 0);
    EXPECT_EQ(userData()->getOpponentUserData()->getSelectedDeckIndexPvP(), 2);
    EXPECT_EQ(userData()->getOpponentUserData()->getDeck(2), owner()->getDeck(2));
    EXPECT_EQ(owner()->getSelectedDeckIndex(), 1) << "the campaign's deck is another choice";
    EXPECT_EQ(storedProfile()["selectedDeckIndexPvP"], "0");
}

// The league

TEST_F(PvPHub, TheLeagueListsTheBestFiftyAndTheOwner) {
    for (int place = 1; place <= 52; ++place) {
        // The second name has a line break, format characters and 40 letters. Its row must still
        // be a single one of fewer than 40 characters, so the name has to be shortened.
        const auto name = place == 2 ? "\n%U{}" + std::string(40, 'w') : "p" + std::to_string(place);
        mServer.newPlayer(name, {{"elo", 2000 - place}, {"matchesPlayed", 60}, {"matchesWon", 60 - place}});
    }
    game().tap("TID_PVP_LEAGUE_RANKING");
    const auto rows = ranking();
    // Fifty of the 52 strangers fit, and the owner's own row follows them. An owner outside the
    // best fifty has -1 for a place.
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.front(), "1 P1 1999 59");
    EXPECT_LT(rows[1].size(), 40u);
    EXPECT_EQ(rows.back(), "-1 ME 1000 0");
    EXPECT_FALSE(isVisible("ConnectButton"));

    const auto hub = as<KDPvPScreen>(InstanceMng::getCurrentScreen());
    // Two requests under way at once bring two answers, and the rows of one must not be added to
    // those of the other.
    hub->requestRankingInfo();
    hub->requestRankingInfo();
    EXPECT_EQ(ranking().size(), 51u) << "a late answer adds no rows";
}

// The profile editor

TEST_F(PvPHub, OnlyAFreeNameOfFourToTwelveAllowedCharactersIsSaved) {
    mServer.newPlayer("taken");
    const auto original = owner()->getName();
    game().tap("TID_PVP_CUSTOMIZE");

    // Only a, b and c are allowed here, one short of the four needed. OK leaves the editor open,
    // as the next name is typed into the same field.
    submitName("a@ b'c");
    game().tap(OK);
    game().wait(1);
    submitName("TAKEN");
    untilSaid("TID_NAME_NOT_AVAILABLE");
    EXPECT_EQ(storedProfile()["playerName"], original);

    // What isn't allowed is dropped, the rest goes to lower case and is cut at twelve: "ёж--bu_"
    // is seven characters, so five digits still fit.
    submitName("Ёж\"};--<b>\n%U_€0123456789");
    EXPECT_EQ(storedProfile()["playerName"], "ёж--bu_01234");

    typeName("Rourke");
    game().tap(OK);
    EXPECT_EQ(storedProfile()["playerName"], "rourke") << "leaving the field submits it";
}

TEST_F(PvPHub, AnUnlockedPortraitIsWornAfterOKAlone) {
    // Only the second portrait is unlocked, so the third is refused. Choosing the second and
    // closing must leave the first one on, and the same choice with OK must be stored.
    owner()->setAvailablePortraits(Texts{"portrait_02"});
    tapAll({"TID_PVP_CUSTOMIZE", "portrait_frame_03"});
    untilSaid("TID_PORTRAIT_UNLOCK_REQUIRED");
    tapAll({"portrait_frame_02", CLOSE});
    untilSaid("TID_DATA_NOT_SAVED");
    game().wait(1);
    EXPECT_EQ(owner()->getCurrentPortraitSku(), "portrait_01");

    tapAll({"TID_PVP_CUSTOMIZE", "portrait_frame_02", OK});
    untilSaid("TID_DATA_SAVED");
    EXPECT_EQ(storedProfile()["currentPortraitSku"], "portrait_02");
}

TEST_F(PvPHub, TheProfileWaitsForTheServerToBeSaved) {
    game().tap("TID_PVP_CUSTOMIZE");
    game().until("PopupEditProfile");
    // Asks whether a touch could land on the control, not just whether it exists: a control that
    // is covered has no touch point.
    const auto reachable = [](const char* name) {
        return drive::findTouchPoint(drive::findAll(std::string("PopupEditProfile>") + name).at(0)).has_value();
    };
    killServer();
    EXPECT_FALSE(reachable(OK));
    EXPECT_FALSE(reachable("PlayerNameField"));
    // Closing must stay possible without a server, or the player would be shut in the editor.
    EXPECT_TRUE(reachable(CLOSE));

    restartServer();
    game().tap(OK);
    game().until("!PopupEditProfile");
}

TEST_F(PvPHub, AVisitLeavesNothingBehind) {
    const auto visit = [&] {
        for (const auto* button : {"TID_PVP_CUSTOMIZE", "TID_PVP_OFFLINE", "TID_PVP_OPPONENT"}) tapAll({button, CLOSE});
        game().tap("TID_PVP_LEAGUE_RANKING");
        drive::enterPvPHub(game());
        game().wait(1);
        const auto state = drive::describeState();
        return std::pair{state["liveObjects"], state["textures"]};
    };
    // The first visit is the baseline, since it may load things that are kept for good. Both end
    // on the hub after the same steps, so any growth in the second is something left behind.
    const auto afterFirst = visit();
    EXPECT_EQ(visit(), afterFirst);
}

}  // namespace
}  // namespace brackmoor
