#pragma once

#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {

/// The real game, the real plugin and the real social network. The random social popups are switched off.
class SocialTest : public OnlineGameTest {
protected:
    /// Somebody who plays elsewhere.
    struct Friend {
        ServerClient social;
        ServerClient account;
    };

    SocialTest() { allowSocialPopups(false); }

    void allowSocialPopups(bool allowed) {
        mServer.operate({"set-game-info", "ios", Json{{"socialPopupsEnabled", allowed}}.dump()});
    }

    static Ref<KDFacebookPlugin> plugin() { return InstanceMng::getFacebookPlugin(); }
    static Ref<KDPopupMng> popups() { return InstanceMng::getPopupMng(); }

    Friend newPlayer(const std::string& name, const std::string& level = "level_05") {
        ServerClient social = mServer.newSocialUser(name);
        ServerClient account = mServer.newPlayer(
            name, {{"playerName", toLowerCase(name)}, {"extId", social.id}, {"currentLevelSku", level}, {"elo", 1200}});
        account.must("POST", "/v1/me/link", {{"fb_uid", social.id}, {"fb_access_token", social.token}});
        return {std::move(social), std::move(account)};
    }

    /// A friend of Ann's.
    Friend newFriend(const std::string& name, const std::string& level = "level_05") {
        Friend player = newPlayer(name, level);
        mServer.operate({"befriend", "Ann", name});
        return player;
    }

    /// On a fresh connection, since the server closes one that has been idle while the game ran.
    Json callAs(const ServerClient& user, std::string_view method, const std::string& target, const Json& body = {}) {
        ServerClient client = mServer.connect();
        client.token = user.token;
        return client.must(method, target, body);
    }

    /// Answers the request's id.
    std::string sendToAnn(const Friend& sender, const std::string& data) {
        const Json request = {{"to", Json::array({mAnn.id})}, {"message", "For you"}, {"data", data}};
        return callAs(sender.social, "POST", "/graph/me/apprequests", request).at("request");
    }

    /// The data texts of the requests that wait for a user on the network.
    std::vector<std::string> waitingFor(const ServerClient& user) {
        std::vector<std::string> texts;
        Json answer = callAs(user, "GET", "/graph/me?fields=apprequests");
        for (const Json& request : answer["apprequests"]["data"]) texts.push_back(request.at("data"));
        return texts;
    }

    /// In one of the network's dialogs.
    void press(std::string_view name) {
        game().wait(0.5);
        game().tap(name);
        game().wait(0.5);
    }

    void fillInSignIn(const std::string& name) {
        press("social_name");
        game().type(name);
        press("social_password");
        game().type(TestServer::PASSWORD);
        press("social_sign_in");
    }

    void signIn(const std::string& name = "Ann", std::string_view mayPost = "social_agree") {
        game();
        plugin()->login();
        fillInSignIn(name);
        press(mayPost);
        settle();
    }

    /// As a player who is up to that level, and whom no comic or milestone interrupts.
    void showMapAt(const std::string& levelSku, bool isLocked = false) {
        game();
        owner()->setCurrentLevelSku(levelSku);
        owner()->setHighestMapUnlockedIndex(owner()->getCurrentMapIndex() - (isLocked ? 1 : 0));
        for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
            if (owner()->isMapUnlocked(map.getIndex())) owner()->addComicRead(map.getSku(), false);
        }
        owner()->set30CardsPopupShown(true);
        owner()->set250GoldPopupShown(true);
        userData()->persistenceSaveData();
        game().tap("TID_GEN_PLAY");
        game().until("mapScreen");
        game().wait(2.5);  // for the requests to be taken in
    }

    void closePopup(std::string_view button = "close_button_up") {
        game().tap(button);
        game().until([] { return !popups()->getPopupShown(); }, "the popup to close");
        settle();
    }

    /// After taking in what has arrived, as every visit to the map does.
    void acceptInbox() {
        plugin()->getFBNotificationsFromFB();
        settle();
        popups()->openNotificationsPopup();
        closePopup("TID_GEN_BUTTON_ACCEPT");
    }

    /// The owner's user on the network.
    ServerClient mAnn = mServer.newSocialUser("Ann");
};

}  // namespace brackmoor
