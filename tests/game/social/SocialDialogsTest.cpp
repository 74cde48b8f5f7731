/*
 * Drives the network client's dialogs by touch on the title screen, against a test server that the
 * fixture owns. The calls into the network are given one of two callbacks, which leave the latest
 * outcome or JSON answer in the fixture, and the tests read it there once they have tapped through
 * the dialog. Nothing clears these members between steps, so a value read too early is still that
 * of the call before.
 */
#include "platform/runtime/SystemDialog.h"
#include "platform/social/SocialNetwork.h"
#include "support/GameTest.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

/// The social network's client and its dialogs, over the real game's title screen.
class SocialDialogs : public GameTest {
protected:
    // Members are initialised before this body runs, so the server can already give its address to
    // the options that the game is launched with.
    SocialDialogs() {
        drive::DriverOptions options;
        options.game.server = mServer.getUrl();
        launch(options).until("menuScreen");
        mNetwork->start("194406060000102", /*frictionless=*/true);
    }

    // Success is looked at first, then cancellation. A failure that brings no text is noted as
    // "?", so a test that expects "error" also proves that a message came with it.
    SocialNetwork::PermissionAnswer noteOutcome() {
        return [this](bool success, bool cancelled, const std::string& error) {
            mOutcome = success ? "success" : cancelled ? "cancelled" : error.empty() ? "?" : "error";
        };
    }
    SocialNetwork::Answer noteAnswer() {
        return [this](const Json& answer) { mAnswer = answer; };
    }

    void press(std::string_view name) {
        game().wait(0.5);
        game().tap(name);
        game().wait(0.5);
    }
    void enter(std::string_view field, const std::string& text) {
        press(field);
        game().type(text);
    }
    // Returns without checking the outcome, so it serves refused sign-ins as well; the dialog may
    // still be open afterwards.
    void signIn(const std::string& name, std::string_view button) {
        mNetwork->openSession(true, noteOutcome());
        enter("social_name", name);
        enter("social_password", TestServer::PASSWORD);
        press(button);
    }
    // The answer comes through the callback during the short wait. If it came later than that, the
    // previous answer would be returned.
    Json graph(const std::string& path, const SocialNetwork::Parameters& parameters = {}) {
        mNetwork->requestGraph(path, parameters, SocialNetwork::Method::Get, noteAnswer());
        game().wait(0.1);
        return mAnswer;
    }

    TestServer mServer;
    Ref<SocialNetwork> mNetwork = SocialNetwork::get();
    std::string mOutcome;
    Json mAnswer;
};

TEST_F(SocialDialogs, SigningInCanSucceedBeCancelledOrFail) {
    signIn("Ann", "social_sign_in");
    EXPECT_EQ(mOutcome, "") << "an unknown name leaves the dialog open";
    press("social_cancel");
    EXPECT_EQ(mOutcome, "cancelled");

    signIn("Ann", "social_register");
    EXPECT_EQ(mOutcome, "success");
    mNetwork->requestPublishPermission(noteOutcome());
    press("social_cancel");
    EXPECT_EQ(mOutcome, "cancelled");
    mNetwork->requestPublishPermission(noteOutcome());
    press("social_agree");
    EXPECT_EQ(mOutcome, "success");

    mNetwork->closeSessionAndClearToken();
    mServer.stop();
    signIn("Ann", "social_sign_in");
    EXPECT_EQ(mOutcome, "error");
    EXPECT_FALSE(SystemDialog::getShown());
}

TEST_F(SocialDialogs, TheSessionOutlivesARunButNotItsToken) {
    signIn("Ann", "social_register");
    // A fresh client stands for the next run. It opens no session of its own, so an answer about
    // Ann shows that the session was carried over.
    mNetwork = make<SocialNetwork>();
    mNetwork->start("194406060000102", true);
    EXPECT_EQ(graph("/me")["first_name"], "Ann");

    // An access token passed in as a parameter and a path that climbs with ".." both get an error,
    // yet neither of them ends the session.
    EXPECT_TRUE(graph("/me", {{"access_token", "fromalink"}}).contains("error"));
    EXPECT_TRUE(graph("/../v1/ping").contains("error"));
    EXPECT_TRUE(mNetwork->isSessionOpen());
    mServer.advanceTime(61 * TestServer::DAY_MS);
    EXPECT_TRUE(graph("/me").contains("error"));
    EXPECT_FALSE(mNetwork->isSessionOpen());
}

TEST_F(SocialDialogs, TheChooserMakesFriendsAndSendsThemRequests) {
    signIn("Ann", "social_register");
    ServerClient bob = mServer.newSocialUser("Bob");
    const ServerClient cy = mServer.newSocialUser("Cy");
    const ServerClient di = mServer.newSocialUser("Di");
    // Bob's naming of Ann works one way: he is missing from her chooser until she adds him too.
    bob.must("POST", "/graph/me/friends", {{"name", "Ann"}});
    for (const char* name : {"Cy", "Di"}) mServer.operate({"befriend", "Ann", name});

    mNetwork->showDialog(
        "apprequests",
        {{"message", "Ann wants to play"}, {"data", "type=9"}, {"exclude_ids", di.id}, {"max_recipients", "1"}},
        noteAnswer());
    press("social_friend_Cy");
    // Di is left out by exclude_ids, Bob because Ann has not added him yet.
    EXPECT_FALSE(isVisible("social_friend_Di") || isVisible("social_friend_Bob"));
    enter("social_name", "bob");
    press("social_add");
    // With max_recipients at 1, choosing Bob replaces Cy: the pattern must match the whole text,
    // which has room for a single recipient.
    press("social_friend_Bob");
    press("social_send");
    EXPECT_THAT(mAnswer.value("params", ""), testing::MatchesRegex("request=[0-9]+&to%5B0%5D=" + bob.id));
    EXPECT_EQ(bob.must("GET", "/graph/me?fields=apprequests")["apprequests"]["data"][0]["data"], "type=9");

    // Recipients named in "to" need no touch. They come back in the given order as to[0] and
    // to[1], with the brackets percent-encoded.
    mNetwork->showDialog("apprequests", {{"to", cy.id + "," + di.id}}, noteAnswer());
    game().wait(0.1);
    EXPECT_THAT(mAnswer.value("params", ""), testing::EndsWith("&to%5B0%5D=" + cy.id + "&to%5B1%5D=" + di.id));

    mNetwork->showDialog("apprequests", {}, noteAnswer());
    press("social_cancel");
    // Cancelling answers with an empty object. The member still held the earlier params, so this
    // also shows that the callback ran.
    EXPECT_EQ(mAnswer, Json::object());
}

TEST_F(SocialDialogs, TheFeedPostsWhatTheUserAgreedTo) {
    signIn("Ann", "social_register");
    mNetwork->showDialog("feed",
                         {{"name", "A rare card!"}, {"caption", "Won in Brackmoor"}, {"description", "Sherman"}});
    press("social_agree");
    EXPECT_THAT(mServer.operate({"list", "socialPosts"}), testing::HasSubstr("Sherman"));
}

}  // namespace
}  // namespace brackmoor
