/*
 * Checks what signing in, signing out and changing users do to the player's account, level,
 * friends and inbox. The game is driven through the title, the settings or the plugin and gateway
 * directly, and the result is read both from the game's own data and from the records stored on
 * the server. Users have to be set up on the server before they sign in. The last test takes a
 * plugin without a network and feeds its permission callback by hand.
 */
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/social/SocialTest.h"
#include "platform/net/Http.h"
#include "platform/social/SocialNetwork.h"

namespace brackmoor {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class SocialLogin : public SocialTest {};

TEST_F(SocialLogin, TheTitleLinksTheAccountAndFetchesTheFriends) {
    Friend bob = newFriend("Bob", "level_07");
    game();
    const std::string accountId = owner()->getAccountId();
    game().tap("fb_button_up");
    press("social_cancel");
    EXPECT_FALSE(plugin()->isSessionOpen());

    game().tap("fb_button_up");
    fillInSignIn("Ann");
    press("social_agree");
    // Signing in ties the social user to the account already in play: the account id stays and the
    // stored profile gains Ann's social id.
    EXPECT_EQ(owner()->getAccountId(), accountId);
    EXPECT_EQ(storedProfile()["extId"], mAnn.id);
    // The 7 is Bob's "level_07" from above. He is then looked up by account id for his name and by
    // social id for his rating.
    ASSERT_EQ(userData()->getAllFriendsUserDataByLevel(7).size(), 1U);
    EXPECT_EQ(userData()->getFriendUserDataByAccId(bob.account.id)->getName(), "Bob");
    EXPECT_EQ(userData()->getFriendsELOCatalog().at(bob.social.id), 1200);
    EXPECT_THAT(game().getJournal().getLastLines(), Not(HasSubstr(plugin()->getAccessToken())));
}

TEST_F(SocialLogin, SomebodyElseGetsTheirOwnAccountAndNothingOfTheLastUser) {
    Friend bob = newFriend("Bob", "level_07");
    const Friend cy = newPlayer("Cy", "level_09");
    sendToAnn(bob, "type=0");
    signIn();
    game().wait(2.5);
    // The inbox must hold something before the sign-out, or finding it empty afterwards would
    // prove nothing.
    ASSERT_EQ(plugin()->getNotificationsReceived().size(), 1U);

    plugin()->logout();
    EXPECT_EQ(plugin()->getFBId(), "");
    EXPECT_THAT(userData()->getFriends(), IsEmpty());
    EXPECT_THAT(plugin()->getNotificationsReceived(), IsEmpty());

    // Cy was made with newPlayer and so has an account and a level but no tie to Ann; a friend in
    // the list here would be left over from her.
    signIn("Cy");
    EXPECT_EQ(owner()->getAccountId(), cy.account.id);
    EXPECT_EQ(owner()->getCurrentLevelSku(), "level_09");
    EXPECT_THAT(userData()->getFriends(), IsEmpty());
}

TEST_F(SocialLogin, SigningOutOnTheMapTakesTheFriendsAwayAndSigningInBringsAnotherPlayer) {
    Friend bob = newFriend("Bob", "level_05");
    const Friend cy = newPlayer("Cy", "level_09");
    sendToAnn(bob, "type=0");
    signIn();
    showMapAt("level_05");
    ASSERT_EQ(userData()->getAllFriendsUserDataByLevel(5).size(), 1U) << "Bob stands on the map";
    // The number on the menu button is the count of waiting requests: 1 for the life from Bob, 0
    // once Ann has signed out.
    EXPECT_TRUE(isVisible("KDMenuButton>1"));

    game().tap("options_panel");
    game().tap("info_button_up");
    game().tap("connect_icon");
    game().tap("PopupLogoutFromFB>accept_button_up");
    game().until("TID_SETTINGS_SIGNIN");
    EXPECT_FALSE(plugin()->isSessionOpen());
    EXPECT_EQ(plugin()->getFBId(), "");
    EXPECT_THAT(userData()->getAllFriendsUserDataByLevel(5), IsEmpty());
    EXPECT_TRUE(isVisible("KDMenuButton>0"));
    EXPECT_EQ(storedProfile()["extId"], mAnn.id) << "the profile remembers whose it was";

    // The same icon that led to the sign-out now leads to the sign-in, without leaving the
    // settings.
    game().tap("connect_icon");
    fillInSignIn("Cy");
    press("social_agree");
    settle();
    EXPECT_EQ(owner()->getAccountId(), cy.account.id);
    EXPECT_EQ(owner()->getCurrentLevelSku(), "level_09");
    EXPECT_THAT(userData()->getFriends(), IsEmpty());
}

TEST_F(SocialLogin, ASecondUserWithoutAnAccountLeavesThePlayerOnlineAsBefore) {
    // Di exists on the social network alone and has no game account to change to, so the session
    // is closed while the player keeps the account that is linked to Ann.
    mServer.newSocialUser("Di");
    signIn();
    const std::string accountId = owner()->getAccountId();
    plugin()->logout();
    signIn("Di");
    EXPECT_FALSE(plugin()->isSessionOpen());
    EXPECT_TRUE(ServerConnection::isOnline());
    EXPECT_EQ(owner()->getAccountId(), accountId);
}

TEST_F(SocialLogin, AFailedIdentityRequestIsMadeAgainByTheNextLogin) {
    game();
    SocialNetwork::get()->openSession(true, {});
    fillInSignIn("Ann");
    // The network is away just while loginUser runs and is back before settling, so it is the
    // request made in that call that fails.
    Http::setOffline(true);
    gateway()->loginUser();
    Http::setOffline(false);
    settle();
    EXPECT_EQ(plugin()->getFBId(), "");

    gateway()->loginUser();
    settle();
    EXPECT_EQ(plugin()->getFBId(), mAnn.id);
}

TEST_F(SocialLogin, NothingIsPostedUntilThePlayerAllowsIt) {
    // The second argument is the button pressed when the game asks for leave to post. Declining
    // still links Ann's id.
    signIn("Ann", "social_cancel");
    EXPECT_EQ(owner()->getExtId(), mAnn.id);
    const CardDef& card = *InstanceMng::getCardsDefMng()->getDefBySku("unit_294");
    plugin()->frictionlessShareBeatPvPPlayer();
    plugin()->shareCardReceived(card);
    press("social_cancel");
    EXPECT_THAT(stored("socialPosts"), IsEmpty());

    plugin()->shareCardReceived(card);
    // Two dialogs have to be agreed to here, where one refusal above was enough to stop the same
    // share.
    press("social_agree");
    press("social_agree");
    plugin()->frictionlessShareCardReceived(card);
    // The posts are checked by position, so the card's post is allowed to finish before the map's
    // is started: 0 is the shared card, 1 the frictionless card, 2 the map.
    settle();
    plugin()->frictionlessShareCampaignMapUnlocked("map_03");
    const auto posts = stored("socialPosts");
    ASSERT_EQ(posts.size(), 3U);
    EXPECT_EQ(posts[1]["kind"], "brackmoor:receive");
    EXPECT_THAT(posts[2]["content"].dump(), HasSubstr("/images/app/maps/unlock_map_03.jpg"));
}

using BasePlugin = GameTest;

// A build without the network has no session and never signs in; with one, a player who will not let the game post is
// signed in all the same, and only an error stops the sign-in.
TEST_F(BasePlugin, SignsInWhenPostingIsAllowedOrDeclinedButNotOnAnError) {
    game();
    const auto base = make<KDFacebookPlugin>();
    int signedIn = 0;
    base->login([&] { ++signedIn; });
    EXPECT_FALSE(base->isSessionOpen());
    EXPECT_EQ(signedIn, 0);

    base->onPostPermissionsCallBack(false, false, "refused");
    EXPECT_EQ(signedIn, 0);
    // The callback given to login outlives the refusal before it and runs for both of these
    // answers, which makes 2.
    base->onPostPermissionsCallBack(false, true, "");
    base->onPostPermissionsCallBack(true, false, "");
    EXPECT_EQ(signedIn, 2);

    // Logging in without a callback drops the former one, so the next success leaves the count at
    // 2.
    base->login();
    base->onPostPermissionsCallBack(true, false, "");
    EXPECT_EQ(signedIn, 2) << "each login replaces what is called back";
}

}  // namespace
}  // namespace brackmoor
