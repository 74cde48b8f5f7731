#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/social/QueryText.h"
#include "game/social/SocialTest.h"
#include "support/DrivenProcess.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class SocialRequests : public SocialTest {
protected:
    void openLink(const std::string& token, const std::string& requestIds) {
        plugin()->processTargetURL("fb1://authorize#expires_in=0&access_token=" + token +
                                   "&target_url=" + percentEncode("https://a.example/?x=1&request_ids=" + requestIds));
        settle();
    }
};

TEST(QueryText, ReadsPairsAndSurvivesBrokenEscapes) {
    EXPECT_EQ(parseQueryText("x://y#to%5B0%5D=7&junk&a=%zz%4&a=2"), (QueryPairs{{"to[0]", "7"}, {"a", "%zz%4"}}));
}

TEST_F(SocialRequests, TwoPlayersBecomeFriendsAndOneGetsALifeFromTheOther) {
    DrivenProcess bob({"--server", mServer.getUrl()});
    const auto bobTaps = [&](std::initializer_list<std::string> names) {
        for (const auto& name : names) {
            for (const auto& command : {std::string("wait 0.5"), "tap " + name}) bob.run(command);
        }
        bob.run("wait 1");
    };
    const auto bobTypes = [&](const std::string& field, const std::string& text) {
        bobTaps({field});
        bob.run("type " + text);
    };
    bob.run("until menuScreen");
    bobTaps({"fb_button_up"});
    bobTypes("social_name", "Bob");
    bobTypes("social_password", "long-enough");
    bobTaps({"social_register", "social_agree", "TID_GEN_PLAY"});
    for (const char* step :
         {"until TID_COMIC_CONTINUE 60", "tap 500 400", "until MapUnlockedEffect", "until !MapUnlockedEffect"}) {
        bob.run(step);
    }
    bobTaps({"KDLivesVisor", "social_blue_button"});
    bobTypes("social_name", "Ann");
    bobTaps({"social_add", "social_cancel", "close_button_up"});

    signIn();
    showMapAt("level_05");
    owner()->playerLostLive();
    game().tap("KDLivesVisor");
    game().tap("social_blue_button");
    press("social_name");
    game().type("Bob");
    for (const char* button : {"social_add", "social_friend_Bob", "social_send"}) press(button);
    ASSERT_EQ(userData()->getFriends().size(), 1U);
    game().tap("social_blue_button");
    settle();
    EXPECT_FALSE(isVisible("social_friend_Bob")) << "he has been asked today";
    press("social_cancel");
    closePopup();

    bob.run("key back");
    bobTaps({"TID_GEN_PLAY"});
    bob.run("until mapScreen");
    bobTaps({"KDMenuButton>menu_bar_button_XS"});
    bob.run("until \"Ann asks you for a life\"");
    bobTaps({"TID_GEN_BUTTON_ACCEPT"});

    acceptInbox();
    EXPECT_EQ(owner()->getLives(), 5);
    EXPECT_THAT(stored("notifications"), IsEmpty());
}

TEST_F(SocialRequests, TheInboxCarriesOutAndAnswersWhatIsTickedOnce) {
    Friend bob = newFriend("Bob");
    Friend cy = newFriend("Cy");
    for (const int type : {0, 0, 1, 2, 3, 4, 5, 6, 8, 9}) sendToAnn(bob, SocialRequestData::format(type));
    for (const char* junk : {"type=10", "type=-1", "'; DROP TABLE", ""}) sendToAnn(cy, junk);
    signIn();
    showMapAt("level_05");
    owner()->setLives(1);
    owner()->setLostLifeTimeMS(mServer.getTime());
    EXPECT_EQ(plugin()->getNotificationsReceived().size(), 8U) << "no challenge, no needless help and no junk";

    popups()->openNotificationsPopup();
    game().tap("checkall_button");
    game().tap("social_message_panel_green#1");
    closePopup("TID_GEN_BUTTON_ACCEPT");
    EXPECT_EQ(stored("notifications").size(), 7U);
    EXPECT_THAT(waitingFor(bob.social), IsEmpty());

    acceptInbox();
    acceptInbox();
    EXPECT_EQ(storedProfile()["lives"], "3");
    EXPECT_THAT(waitingFor(bob.social), UnorderedElementsAre("type=0", "type=2", "type=8"));
    EXPECT_THAT(stored("notifications"), IsEmpty());
    EXPECT_EQ(stored("socialPosts").size(), 1U);
}

TEST_F(SocialRequests, ALinkBringsInOnlyTheOwnersRequests) {
    Friend bob = newFriend("Bob");
    signIn();
    const Json gift = {{"to", Json::array({bob.social.id})}, {"data", "type=0"}};
    const std::string forBob = callAs(mAnn, "POST", "/graph/me/apprequests", gift)["request"];
    const std::string forAnn = sendToAnn(bob, "type=0");

    openLink(bob.social.token, forBob);
    openLink(mAnn.token, "me/friends,../v1/ping,,%00,404");
    plugin()->processTargetURL("fb1://authorize#request_ids=" + forAnn);
    EXPECT_THAT(stored("notifications"), IsEmpty());

    openLink(mAnn.token, forAnn + "," + forAnn);
    EXPECT_EQ(stored("notifications").size(), 1U);
    EXPECT_THAT(waitingFor(mAnn), IsEmpty());

    openLink("lapsed", "1");
    sendToAnn(bob, "type=0");
    plugin()->getFBNotificationsFromFB();
    settle();
    EXPECT_THAT(waitingFor(mAnn), IsEmpty()) << "or it could be taken in again and again";
}

TEST_F(SocialRequests, ALifeThatReachesNobodyIsNotPosted) {
    const Friend stranger = newPlayer("Bob");
    signIn();
    plugin()->sendLife(stranger.social.id);
    EXPECT_THAT(stored("socialPosts"), IsEmpty());
    EXPECT_THAT(userData()->getExtIdsThatReceivedLives(), IsEmpty());
}

TEST_F(SocialRequests, AChallengeMakesAMatchOnlyForAFriendWithAnAccount) {
    Friend bob = newFriend("Bob");
    mServer.newSocialUser("Cy");
    mServer.operate({"befriend", "Ann", "Cy"});
    signIn();
    showMapAt("level_05");
    const auto challenge = [&](const std::string& name) {
        PvPConnectionMng::smPlayingAgainstFBFriend = true;
        plugin()->requestPvPMatch();
        press("social_friend_" + name);
        press("social_send");
    };

    challenge("Cy");
    EXPECT_THAT(stored("matches"), IsEmpty());
    EXPECT_FALSE(PvPConnectionMng::smPlayingAgainstFBFriend);

    challenge("Bob");
    const Json invited = stored("matches").at(0)["u2"];
    EXPECT_EQ(invited["uid"], bob.account.id);
    EXPECT_EQ(invited["extId"], bob.social.id);
    EXPECT_THAT(waitingFor(bob.social), ElementsAre("type=9"));
}

}  // namespace
}  // namespace brackmoor
