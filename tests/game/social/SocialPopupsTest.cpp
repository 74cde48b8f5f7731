/*
 * Plays through the popups for lives, locked maps, scores and invitations, partly without a social
 * account and partly with Ann signed in. Players, scores and requests are prepared on the test
 * server, the game is brought to the right screen, and then the screen, the owner's data and the
 * stored records are compared. Long waits are passed by moving the clock, and the server is killed
 * and restarted to see what a failed request leaves behind.
 */
#include <functional>
#include <utility>
#include <vector>

#include "drive/Battles.h"
#include "game/controller/social/SocialNotification.h"
#include "game/screens/Screen.h"
#include "game/social/SocialTest.h"
#include "game/utils/TimerUtil.h"
#include "game/view/popups/social/PopupUnlockMap.h"
#include "game/view/social/PlayerPortrait.h"
#include "support/OnABadNetwork.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace TimerUtil;

class SocialPopups : public SocialTest {
protected:
    // Writes the score with the player's own account, dated back from the server's start time: 7
    // for daysAgo takes off 7 * DAY_TO_MS.
    static void addScore(Friend& player, const std::string& level, int score, int daysAgo = 0) {
        const std::int64_t time = TestServer::START_TIME_MS - daysAgo * DAY_TO_MS;
        player.account.must("POST", "/v1/data/levelsScore",
                            {{"uid", player.account.id}, {"levelSku", level}, {"score", score}, {"timestampMs", time}});
    }

    // This opens the popup, not the map. Whether the map has opened is for isGateOpen to tell,
    // from the congratulation text.
    void openGate() {
        popups()->openUnlockMapPopup();
        game().locate("PopupUnlockMap>close_button_up");
    }
    static bool isGateOpen() { return isVisible("TID_MAP_UNLOCK_CONGRATULATIONS"); }
};

TEST_F(SocialPopups, LivesAreRefilledAndRaisedWithoutASocialAccount) {
    showMapAt("level_05");
    while (owner()->getLives() > 0) owner()->playerLostLive();
    game().tap("KDLivesVisor");
    // The star leaves the last digit free, so the countdown may stand anywhere from 39:50 to 39:59
    // when it is seen.
    game().until("39:5*");
    EXPECT_TRUE(isVisible("TID_GEN_LOGIN_FACEBOOK"));
    // The red button fills the lives up from 0 to 5. The green one then adds one at a time beyond
    // that, so two taps make 7.
    game().tap("social_red_button");
    game().until("TID_FULL_TEXT");
    EXPECT_EQ(owner()->getLives(), 5);
    for (int times = 0; times < 2; ++times) game().tap("social_green_button");
    EXPECT_EQ(owner()->getLives(), 7);

    game().tap("social_blue_button");
    fillInSignIn("Ann");
    press("social_agree");
    // The popup stays open through the sign-in and now offers to ask friends where it offered the
    // login before.
    EXPECT_TRUE(isVisible("TID_SOCIAL_ASK_FRIENDS"));
    closePopup();
}

TEST_F(SocialPopups, ClosingTheLivesOverABattleLeadsToTheMap) {
    drive::enterBattle(game(), "level_30");
    popups()->openLivesPopup();
    game().tap("PopupLives>close_button_up");
    game().until("mapScreen");
}

TEST_F(SocialPopups, TheTimeLeftShowsOnlyTheUnitsThatRemain) {
    game();
    // Leading units that are zero are left out, but zeros after the first shown unit stay, as in a
    // day and 5 seconds. An hour less 400 ms reads as a full hour, so the split second is rounded
    // and not cut off. The expected texts are in capitals because the result is compared in
    // capitals.
    const std::pair<std::int64_t, std::string> cases[] = {{59 * MIN_TO_MS + 30'000, " 59' 30\""},
                                                          {HOUR_TO_MS - 400, " 01H 00' 00\""},
                                                          {DAY_TO_MS + 5'000, " 01D 00H 00' 05\""}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(toUpperCase(PopupUnlockMap::formatTimeLeft(ms)), text);
}

TEST_F(SocialPopups, TheMapOpensWhenTheWaitIsOverAndThenPlaysItsComic) {
    showMapAt("level_21", /*isLocked=*/true);
    game().tap("level_21");
    // Touching the locked level starts the wait of 15 minutes, seen here within its first ten
    // seconds.
    game().until("*14' 5*");
    closePopup();
    EXPECT_TRUE(owner()->isWaitingForMapToUnlock());

    openGate();
    // 15 * 60 seconds carry the clock past the end of the wait while the popup is open, which is
    // what makes its OK button lead on to the map.
    Clock::advance(15 * 60);
    closePopup("TID_GEN_BUTTON_OK");
    EXPECT_FALSE(owner()->isWaitingForMapToUnlock());
    game().until([] { return InstanceMng::getCurrentScreen()->isShowingComic(); }, "the comic");
}

using SocialPopupsOnABadNetwork = OnABadNetwork<SocialPopups>;

// The wait is counted on the server's clock, which the game asks for again when an answer does not come.
TEST_F(SocialPopupsOnABadNetwork, TheWaitStartsThoughTheFirstAskForTheServersTimeFailed) {
    showMapAt("level_21", /*isLocked=*/true);
    // Spoils one answer, so it has to be set right before the touch that asks for the time. The
    // single line in the log shows that the ask after it went through.
    mProxy.spoilNext("/scripts/now");
    game().tap("level_21");
    game().until("*14' 5*");
    EXPECT_THAT(mProxy.getLog(), ElementsAre(testing::HasSubstr("/scripts/now: bad gateway")));
}

TEST_F(SocialPopups, TheItemOpensTheMapButNotOffline) {
    showMapAt("level_21", /*isLocked=*/true);
    killServer();
    openGate();
    // The touch is placed at a point inside the first green button and not given by name. With the
    // server gone the time left turns to question marks and the map stays shut.
    game().tap(drive::findAll("social_green_button").at(0)->localToGlobal({140, 35}));
    EXPECT_TRUE(isVisible("*???"));
    EXPECT_TRUE(owner()->isWaitingForMapToUnlock());
    closePopup();

    restartServer();
    openGate();
    game().tap("social_green_button");
    game().until(isGateOpen, "the congratulation");
}

TEST_F(SocialPopups, ThreeDifferentFriendsOpenTheMap) {
    Friend bob = newFriend("Bob");
    Friend cy = newFriend("Cy");
    Friend di = newFriend("Di");
    signIn();
    // Bob helps twice, so three requests make two different helpers: two records are stored and
    // the map stays closed.
    for (Friend* helper : {&bob, &bob, &cy}) sendToAnn(*helper, "type=2");
    showMapAt("level_21", /*isLocked=*/true);
    acceptInbox();
    openGate();
    EXPECT_FALSE(isGateOpen());
    EXPECT_EQ(stored("mapsProgress").size(), 2U);

    // The request sent from the portrait is type=3, the plea; type=2 is the help that answers it.
    game().tap("PlayerPortrait#3");
    press("social_friend_Di");
    press("social_send");
    EXPECT_THAT(waitingFor(di.social), ElementsAre("type=3"));
    closePopup();

    sendToAnn(di, "type=2");
    acceptInbox();
    // Di is the third helper. Opening the popup again is what unlocks the map, and the stored
    // progress is cleared with it.
    openGate();
    EXPECT_TRUE(isGateOpen());
    EXPECT_THAT(stored("mapsProgress"), IsEmpty());
}

TEST_F(SocialPopups, TheBarRanksFriendsWhoCameThisFarAndSendsThemLives) {
    Friend bob = newFriend("Bob", "level_06");
    Friend cy = newFriend("Cy", "level_121");
    Friend di = newFriend("Di", "level_02");
    // Expected order for level_05: Cy with 900, Ann with 800, Bob with 700. Di's 999 would lead,
    // but Di is at level_02 and has not come this far.
    addScore(bob, "level_05", 700);
    addScore(cy, "level_05", 900);
    addScore(di, "level_05", 999);
    showMapAt("level_06");
    userData()->updateLevelCompleted("level_05", 800, "");
    popups()->openPlayLevelPopup("level_05");
    game().tap("SocialScoresBar>social_blue_button");
    fillInSignIn("Ann");
    press("social_agree");
    userData()->updateFriendsInfo();
    settle();

    std::vector<std::string> ranking;
    for (const auto& row : drive::findAll("PlayerScorePortrait")) {
        ranking.push_back(as<PlayerPortrait>(row)->getExtIdAssociated());
    }
    EXPECT_THAT(ranking, ElementsAre(cy.social.id, mAnn.id, bob.social.id));
    EXPECT_FALSE(isVisible("fb_sample"));

    // The point lies in the first row, which is Cy's, and touching it sends Cy a life.
    game().tap(drive::findAll("PlayerScorePortrait").at(0)->localToGlobal({210, 32}));
    game().until("large_tick_box");
    EXPECT_THAT(waitingFor(cy.social), ElementsAre("type=0"));
    closePopup();
    EXPECT_FALSE(isVisible("SocialScoresBar"));
}

TEST_F(SocialPopups, LivesAreSuggestedOnceALoginStuckFriendsFirst) {
    // No line of this test opens the popup it looks for; it has to come up by itself, so such
    // popups are allowed first.
    allowSocialPopups(true);
    Friend bob = newFriend("Bob");
    Friend cy = newFriend("Cy");
    Friend di = newFriend("Di");
    // The age of the latest score tells how long a friend has been stuck: 4 days for Bob, 7 for
    // Cy, who is therefore the one to be called stuck for 7 days.
    addScore(bob, "level_04", 1, 4);
    addScore(cy, "level_04", 1, 7);
    game();
    // Di is noted as having been sent a life already, which leaves two suggestions for three
    // friends.
    userData()->updateLifeSent(di.social.id);
    signIn();
    const auto refresh = [&] {
        for (int times = 0; times < 10; ++times) userData()->updateFriendsInfo();
        game().wait(4);
    };
    refresh();
    EXPECT_EQ(drive::findAll("PopupSendLives>NotificationMessage").size(), 2U);
    EXPECT_TRUE(isVisible("NotificationMessage#1>Send a life to Cy. Stuck for 7 days!"));
    EXPECT_TRUE(isVisible("Send a life to Bob"));
    closePopup("TID_GEN_SEND");
    EXPECT_THAT(waitingFor(cy.social), ElementsAre("type=0"));

    // The same refresh that brought up the suggestions before must bring up nothing now, as they
    // come once a login.
    refresh();
    EXPECT_FALSE(popups()->getPopupShown());
}

TEST_F(SocialPopups, APictureThatCannotBeHadLeavesTheStandByOneUntilItCan) {
    game();
    const auto portrait = make<PlayerPortrait>(mAnn.id);
    // The portrait is hung into the current screen by hand, so the test also has to dispose of it
    // at the end.
    InstanceMng::getCurrentScreen()->addChild(portrait);
    killServer();
    portrait->loadProfilePicture();
    game().wait(1);
    EXPECT_TRUE(isVisible("PlayerPortrait>fb_sample"));
    EXPECT_TRUE(isVisible("PlayerPortrait>KDLoadingComponentMini")) << "it is still trying";

    restartServer();
    portrait->loadProfilePicture();
    game().wait(1);
    EXPECT_FALSE(isVisible("PlayerPortrait>fb_sample"));
    EXPECT_FALSE(isVisible("PlayerPortrait>KDLoadingComponentMini"));
    portrait->dispose();
}

TEST_F(SocialPopups, FriendsWhoDoNotPlayAreInvited) {
    // Bob is registered with the social network but gets no game account, which makes him a friend
    // who does not play.
    const Json credentials = {{"name", "Bob"}, {"password", TestServer::PASSWORD}};
    mServer.connect().must("POST", "/social/register", credentials);
    mServer.operate({"befriend", "Ann", "Bob"});
    signIn();
    popups()->openInviteFriendsPopup();
    closePopup("accept_button_green");
    EXPECT_EQ(stored("socialRequests").at(0)["data"], "type=8");
}

// The suggestions are drawn when the popup is made, so a closed one must not be shown again.
TEST_F(SocialPopups, TheGamesOwnSuggestionsAreMadeAfreshEachTime) {
    const Json credentials = {{"name", "Bob"}, {"password", TestServer::PASSWORD}};
    mServer.connect().must("POST", "/social/register", credentials);
    mServer.operate({"befriend", "Ann", "Bob"});
    signIn();
    const std::vector lives{SocialNotification::suggestion(NOTIFICATION_TYPE_SEND_LIFE, "1", "Bob")};
    // The names serve as the description of what is waited for and as the message on failure, so a
    // broken popup can be told from the table.
    const std::pair<const char*, std::function<void()>> openers[]{
        {"invite", [] { popups()->openInviteFriendsPopup(); }},
        {"send lives", [&] { popups()->openSendLivesPopup(lives); }},
    };
    for (const auto& [name, open] : openers) {
        open();
        game().until([] { return static_cast<bool>(popups()->getPopupShown()); }, name);
        // Holds the first popup for comparison with the one that the second opening brings up.
        const auto first = popups()->getPopupShown();
        closePopup();
        open();
        game().until([] { return static_cast<bool>(popups()->getPopupShown()); }, name);
        EXPECT_NE(popups()->getPopupShown(), first) << name;
        closePopup();
    }
}

}  // namespace
}  // namespace brackmoor
