/*
 * Follows requests between friends from the sender's dialog to the receiver's inbox and back. A
 * request first waits on the social network, is taken into the game as a stored notification and
 * leaves the network, and its record goes when the player accepts it; the tests look at both
 * places to see which stage it has reached. The friend is either a second game in its own process
 * on the same server or a user made on the server whose requests are sent directly. Links that
 * open the game are a further way in, with rules about whose token they carry.
 */
#include "drive/StageSearch.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/social/QueryText.h"
#include "game/social/SocialTest.h"
#include "game/userdata/UserDataMngOffline.h"
#include "game/view/social/PlayerPortrait.h"
#include "platform/core/Trace.h"
#include "support/DrivenProcess.h"
#include "support/RuntimeTest.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

/// A friend's game in a process of its own, played by touches alone.
class DrivenFriend {
public:
    // Waits for the title, so that the first command given from outside finds a game that is
    // ready.
    DrivenFriend(const std::string& name, const std::string& serverUrl) : mName(name), mGame({"--server", serverUrl}) {
        mGame.run("until menuScreen");
    }

    void run(const std::string& command) { mGame.run(command); }

    // Pauses before each touch so that the thing named has time to appear, and for longer after
    // the last, when the result may have to reach the server.
    void tap(std::initializer_list<std::string> names) {
        for (const auto& name : names) {
            for (const auto& command : {std::string("wait 0.5"), "tap " + name}) mGame.run(command);
        }
        mGame.run("wait 1");
    }

    void type(const std::string& field, const std::string& text) {
        tap({field});
        mGame.run("type " + text);
    }

    /// From the title, as a new user of the network, to the first map.
    void registerAndPlay() {
        tap({"fb_button_up"});
        type("social_name", mName);
        type("social_password", TestServer::PASSWORD);
        tap({"social_register", "social_agree", "TID_GEN_PLAY"});
        // A new player is first shown a comic and the effect of a map opening. Waiting for the
        // effect to begin and then to end keeps later touches from falling into it.
        for (const char* step :
             {"until TID_COMIC_CONTINUE 60", "tap 500 400", "until MapUnlockedEffect", "until !MapUnlockedEffect"}) {
            mGame.run(step);
        }
    }

    /// Back to the title and on to the map again, which takes in what has arrived, then into the inbox.
    void openInbox(const std::string& awaitedText) {
        mGame.run("key back");
        tap({"TID_GEN_PLAY"});
        mGame.run("until mapScreen");
        tap({"KDMenuButton>menu_bar_button_XS"});
        // The awaited text has spaces in it and so is quoted to stay one argument of the command.
        mGame.run("until \"" + awaitedText + "\"");
    }

private:
    std::string mName;
    DrivenProcess mGame;
};

/// Every line that the game traces while it lives, passed on to the sink before it.
class TraceRecorder {
public:
    TraceRecorder()
        : mFormerSink(setTraceSink([this](std::string_view line) {
              mText.append(line).append("\n");
              mFormerSink(line);
          })) {}
    // The installed sink holds a pointer to this object, and a copy would put the former sink back
    // a second time.
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;
    // Puts back the sink found at the start, so recorders that overlap must end in the reverse
    // order of their making.
    ~TraceRecorder() { setTraceSink(mFormerSink); }

    const std::string& getText() const { return mText; }

private:
    // Has to stay above mFormerSink: members are built in this order, and the sink installed while
    // mFormerSink is set writes into this text.
    std::string mText;
    TraceSink mFormerSink;
};

class SocialRequests : public SocialTest {
protected:
    /// The network's user of that name, as the server sees it.
    ServerClient socialLogin(const std::string& name) {
        // Bob registered himself from his own process, so the test signs in as him to get a token.
        // The token must be set before the id is asked for, since that request is made in his
        // name.
        ServerClient user = mServer.connect();
        const Json credentials = {{"name", name}, {"password", TestServer::PASSWORD}};
        const Json answer = user.must("POST", "/social/login", credentials);
        user.token = answer.at("access_token");
        user.id = callAs(user, "GET", "/graph/me").at("id");
        return user;
    }

    void openLink(const std::string& token, const std::string& requestIds) {
        // The target address has an "&" of its own and is therefore encoded whole; otherwise its
        // request_ids would be read as a part of the outer link.
        plugin()->processTargetURL("fb1://authorize#expires_in=0&access_token=" + token +
                                   "&target_url=" + percentEncode("https://a.example/?x=1&request_ids=" + requestIds));
        settle();
    }
};

TEST(QueryText, ReadsPairsAndSurvivesBrokenEscapes) {
    // What stands before "#" is dropped, as is "junk", which has no "=". Escapes that are not two
    // hex digits, %zz and %4, stay as they are, and the second "a" does not replace the first.
    EXPECT_EQ(parseQueryText("x://y#to%5B0%5D=7&junk&a=%zz%4&a=2"), (QueryPairs{{"to[0]", "7"}, {"a", "%zz%4"}}));
}

class PictureAddress : public RuntimeTest {};

TEST_F(PictureAddress, KeepsASocialIdInItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "sample"}, {"1021", "1021"}, {"../me?fields=apprequests#", "..%2Fme%3Ffields%3Dapprequests%23"}};
    for (const auto& [id, inAddress] : cases) {
        EXPECT_EQ(KDFacebookPlugin::getPictureUrl(id),
                  KDFacebookPlugin::getGraphPrefix() + inAddress + "/picture?width=64&height=64");
    }
}

TEST_F(SocialRequests, TwoPlayersBecomeFriendsAndOneGetsALifeFromTheOther) {
    DrivenFriend bob("Bob", mServer.getUrl());
    bob.registerAndPlay();
    // Bob adds Ann from the chooser and then cancels it, so he asks for nothing. Ann adds him in
    // her turn below, and then he can be chosen.
    bob.tap({"KDLivesVisor", "social_blue_button"});
    bob.type("social_name", "Ann");
    bob.tap({"social_add", "social_cancel", "close_button_up"});

    signIn();
    showMapAt("level_05");
    // A life has to be missing, so that the one Bob gives can be seen to bring the count back to
    // 5.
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

    bob.openInbox("Ann asks you for a life");
    bob.tap({"TID_GEN_BUTTON_ACCEPT"});

    acceptInbox();
    EXPECT_EQ(owner()->getLives(), 5);
    EXPECT_THAT(stored("notifications"), IsEmpty());
}

TEST_F(SocialRequests, AFriendAnswersAPleaForHelpAndAnInvitationFromHisInbox) {
    DrivenFriend bob("Bob", mServer.getUrl());
    bob.registerAndPlay();
    // Bob must have registered by now, as the friendship is made between names that the server
    // knows.
    mServer.operate({"befriend", "Ann", "Bob"});
    const ServerClient bobOnNetwork = socialLogin("Bob");

    signIn();
    showMapAt("level_21", /*isLocked=*/true);
    game().tap("level_21");
    game().tap("TID_SOCIAL_ASK_FRIENDS");
    for (const char* button : {"social_friend_Bob", "social_send"}) press(button);
    closePopup();
    plugin()->sendInvitation(bobOnNetwork.id);
    settle();
    EXPECT_THAT(waitingFor(bobOnNetwork), UnorderedElementsAre("type=3", "type=8"));

    bob.openInbox("Ann needs help to open the next front");
    // One touch accepts both requests. The plea of type=3 is answered with type=2 and the
    // invitation of type=8 with another type=8.
    bob.tap({"TID_GEN_BUTTON_ACCEPT"});
    EXPECT_THAT(waitingFor(bobOnNetwork), IsEmpty());
    EXPECT_THAT(waitingFor(mAnn), UnorderedElementsAre("type=2", "type=8"));

    acceptInbox();
    // The help is recorded under Bob's social id, which the first portrait of the popup then
    // shows. One helper is not enough to open the map.
    ASSERT_EQ(stored("mapsProgress").size(), 1U);
    EXPECT_EQ(stored("mapsProgress").at(0)["senderFBId"], bobOnNetwork.id);
    EXPECT_THAT(waitingFor(bobOnNetwork), ElementsAre("type=8")) << "an invitation is answered in kind";

    popups()->openUnlockMapPopup();
    game().locate("PopupUnlockMap>close_button_up");
    settle();
    EXPECT_EQ(as<PlayerPortrait>(drive::findAll("PopupUnlockMap>PlayerPortrait").at(0))->getExtIdAssociated(),
              bobOnNetwork.id);
    EXPECT_FALSE(isVisible("TID_MAP_UNLOCK_CONGRATULATIONS"));
}

TEST_F(SocialRequests, AGameOpenedByALinkTakesInTheRequestsItNames) {
    DrivenFriend bob("Bob", mServer.getUrl());
    bob.registerAndPlay();
    mServer.operate({"befriend", "Ann", "Bob"});
    const ServerClient bobOnNetwork = socialLogin("Bob");
    signIn();
    plugin()->sendLife(bobOnNetwork.id);
    settle();
    // The request is read with Bob's own token, which gives the test the id that the link has to
    // name.
    const Json waiting = callAs(bobOnNetwork, "GET", "/graph/me?fields=apprequests")["apprequests"]["data"];
    ASSERT_EQ(waiting.size(), 1U);
    EXPECT_THAT(stored("notifications"), IsEmpty()) << "nothing is taken in while the map stays";

    const std::string target = "https://a.example/?request_ids=" + std::string(waiting[0].at("id"));
    // The link goes to Bob's process and carries Bob's token, because the request is his to take
    // in.
    bob.run("link fb" + KDFacebookPlugin::getAppID() + "://authorize#access_token=" + bobOnNetwork.token +
            "&target_url=" + percentEncode(target));
    bob.run("wait 1");
    const auto records = stored("notifications");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records.at(0)["senderFBId"], mAnn.id);
    EXPECT_EQ(records.at(0)["type"], NOTIFICATION_TYPE_LIFE_RECEIVED);
    // Once the record is stored the request is gone from the network, so it cannot be taken in a
    // second time.
    EXPECT_THAT(waitingFor(bobOnNetwork), IsEmpty());
}

TEST_F(SocialRequests, TheInboxCarriesOutAndAnswersWhatIsTickedOnce) {
    Friend bob = newFriend("Bob");
    Friend cy = newFriend("Cy");
    // Ten requests from Bob and four pieces of junk from Cy leave 8: type=9 is a challenge, type=2
    // is help while no map is waiting, and nothing of Cy's passes.
    for (const int type : {0, 0, 1, 2, 3, 4, 5, 6, 8, 9}) sendToAnn(bob, SocialRequestData::format(type));
    for (const char* junk : {"type=10", "type=-1", "'; DROP TABLE", ""}) sendToAnn(cy, junk);
    signIn();
    showMapAt("level_05");
    owner()->setLives(1);
    // The time of the lost life is set to now, so that a life won back by waiting does not blur
    // the count.
    owner()->setLostLifeTimeMS(mServer.getTime());
    EXPECT_EQ(plugin()->getNotificationsReceived().size(), 8U) << "no challenge, no needless help and no junk";

    popups()->openNotificationsPopup();
    // This clears the ticks, so the message touched next is the single one accepted: 8 records
    // become 7.
    game().tap("checkall_button");
    game().tap("social_message_panel_green#1");
    closePopup("TID_GEN_BUTTON_ACCEPT");
    EXPECT_EQ(stored("notifications").size(), 7U);
    EXPECT_THAT(waitingFor(bob.social), IsEmpty());

    // The second round finds nothing left to carry out. Lives go from 1 to 3 for the two requests
    // of type=0, and no reply is sent twice.
    acceptInbox();
    acceptInbox();
    EXPECT_EQ(storedProfile()["lives"], "3");
    EXPECT_THAT(waitingFor(bob.social), UnorderedElementsAre("type=0", "type=2", "type=8"));
    EXPECT_THAT(stored("notifications"), IsEmpty());
    EXPECT_EQ(stored("socialPosts").size(), 1U);
}

TEST_F(SocialRequests, ALifeIsTakenOnlyOnceItsRecordIsGone) {
    Friend bob = newFriend("Bob");
    sendToAnn(bob, "type=0");
    signIn();
    showMapAt("level_05");
    owner()->setLives(3);
    owner()->setLostLifeTimeMS(mServer.getTime());
    // Saves the 3 lives while the server can still be reached.
    userData()->persistenceSaveData();

    popups()->openNotificationsPopup();
    game().locate("NotificationMessage");
    // The inbox is already open when the server goes, so accepting cannot remove the record and
    // the life is held back.
    killServer();
    closePopup("TID_GEN_BUTTON_ACCEPT");
    EXPECT_EQ(owner()->getLives(), 3);

    restartServer();
    acceptInbox();
    EXPECT_EQ(owner()->getLives(), 4);
    // With the record gone, accepting again gives nothing: 3 became 4 once and stays there.
    acceptInbox();
    EXPECT_EQ(owner()->getLives(), 4);
    EXPECT_EQ(storedProfile()["lives"], "4");
}

TEST_F(SocialRequests, LivesAcceptedTogetherAreSavedOnceWithAllOfThem) {
    for (const char* name : {"Bob", "Cy"}) sendToAnn(newFriend(name), "type=0");
    signIn();
    showMapAt("level_05");
    owner()->setLives(2);
    owner()->setLostLifeTimeMS(mServer.getTime());
    userData()->persistenceSaveData();
    settle();

    // Recording starts after the save above has settled, so the lines counted belong to the
    // accepting alone.
    const TraceRecorder trace;
    acceptInbox();
    EXPECT_EQ(owner()->getLives(), 4);
    constexpr std::string_view SAVED = "Ok - lives updated";
    const auto& lines = trace.getText();
    int saves = 0;
    // The search goes on behind the text just found, so that every save counts once.
    for (auto at = lines.find(SAVED); at != std::string::npos; at = lines.find(SAVED, at + SAVED.size())) ++saves;
    EXPECT_EQ(saves, 1) << lines;
    EXPECT_EQ(storedProfile()["lives"], "4");
    // A new manager over the same database reads back what was kept on the device, next to the
    // profile stored on the server.
    EXPECT_EQ(make<UserDataMngOffline>(userData()->getDatabase())->getOwnerUserData()->getLives(), 4);
}

TEST_F(SocialRequests, ALinkBringsInOnlyTheOwnersRequests) {
    Friend bob = newFriend("Bob");
    game();
    // Set up before the sign-in, so that the check for tokens at the end covers the lines traced
    // there too.
    const TraceRecorder trace;
    signIn();
    const Json gift = {{"to", Json::array({bob.social.id})}, {"data", "type=0"}};
    const std::string forBob = callAs(mAnn, "POST", "/graph/me/apprequests", gift)["request"];
    const std::string forAnn = sendToAnn(bob, "type=0");

    // None of these three links may bring anything in: the first carries Bob's token while Ann is
    // signed in, the second names ids that are paths, empty, broken or unknown, and the third has
    // neither a token nor a target address.
    openLink(bob.social.token, forBob);
    openLink(mAnn.token, "me/friends,../v1/ping,,%00,404");
    plugin()->processTargetURL("fb1://authorize#request_ids=" + forAnn);
    EXPECT_THAT(stored("notifications"), IsEmpty());

    // The same id named twice makes one record, and the request leaves the network.
    openLink(mAnn.token, forAnn + "," + forAnn);
    EXPECT_EQ(stored("notifications").size(), 1U);
    EXPECT_THAT(waitingFor(mAnn), IsEmpty());

    // A link with a dead token must not get in the way of the ordinary fetch, which still has to
    // clear Ann's next request from the network.
    openLink("lapsed", "1");
    sendToAnn(bob, "type=0");
    plugin()->getFBNotificationsFromFB();
    settle();
    EXPECT_THAT(waitingFor(mAnn), IsEmpty()) << "or it could be taken in again and again";

    for (const std::string& token : {plugin()->getAccessToken(), mAnn.token, bob.social.token}) {
        EXPECT_THAT(trace.getText(), Not(HasSubstr(token)));
    }
}

TEST_F(SocialRequests, ALinksTokenIsForgottenWhenThePlayerSignsOut) {
    Friend bob = newFriend("Bob");
    const Friend cy = newPlayer("Cy");
    mServer.operate({"befriend", "Cy", "Bob"});
    signIn();
    // Gives the plugin a token from a link besides the one from the sign-in. If it were still used
    // after the sign-out, Ann's copy of the next request would be taken in while Cy is playing.
    openLink(mAnn.token, "1");
    const Json toBoth = {{"to", Json::array({mAnn.id, cy.social.id})}, {"data", "type=0"}};
    callAs(bob.social, "POST", "/graph/me/apprequests", toBoth);

    plugin()->logout();
    signIn("Cy");
    game().wait(2.5);
    EXPECT_THAT(waitingFor(cy.social), IsEmpty());
    EXPECT_THAT(waitingFor(mAnn), ElementsAre("type=0")) << "Ann's copy is hers to take in";
}

TEST_F(SocialRequests, ALifeThatReachesNobodyIsNotPosted) {
    // Made with newPlayer and so not a friend of Ann's. The life does not arrive, and it is
    // neither posted nor noted as received.
    const Friend stranger = newPlayer("Bob");
    signIn();
    plugin()->sendLife(stranger.social.id);
    EXPECT_THAT(stored("socialPosts"), IsEmpty());
    EXPECT_THAT(userData()->getExtIdsThatReceivedLives(), IsEmpty());
}

TEST_F(SocialRequests, AChallengeMakesAMatchOnlyForAFriendWithAnAccount) {
    Friend bob = newFriend("Bob");
    // Cy is on the social network but has no game account, so there is nobody to make a match
    // with.
    mServer.newSocialUser("Cy");
    mServer.operate({"befriend", "Ann", "Cy"});
    signIn();
    showMapAt("level_05");
    // The flag is set anew for each challenge, because one that comes to nothing clears it.
    const auto challenge = [&](const std::string& name) {
        PvPConnectionMng::smPlayingAgainstFBFriend = true;
        plugin()->requestPvPMatch();
        press("social_friend_" + name);
        press("social_send");
    };

    PvPConnectionMng::smPlayingAgainstFBFriend = true;
    plugin()->requestPvPMatch();
    press("social_cancel");
    EXPECT_FALSE(PvPConnectionMng::smPlayingAgainstFBFriend) << "a cancelled challenge leaves the queue";

    challenge("Cy");
    EXPECT_THAT(stored("matches"), IsEmpty());
    EXPECT_FALSE(PvPConnectionMng::smPlayingAgainstFBFriend);

    challenge("Bob");
    // The invited side of the match carries both of Bob's ids, that of his game account and that
    // of the social network.
    const Json invited = stored("matches").at(0)["u2"];
    EXPECT_EQ(invited["uid"], bob.account.id);
    EXPECT_EQ(invited["extId"], bob.social.id);
    EXPECT_THAT(waitingFor(bob.social), ElementsAre("type=9"));
}

}  // namespace
}  // namespace brackmoor
