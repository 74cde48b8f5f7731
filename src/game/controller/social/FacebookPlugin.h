#pragma once

#include <string>
#include <vector>

#include "game/controller/social/KDFacebookPlugin.h"
#include "platform/social/SocialNetwork.h"

namespace brackmoor {

/// The plugin with the social network behind it. A login asks the player's leave to read and then to post, learns who
/// the player is, and ties that identity to a backend account; it ends in `Main::onFBLoginSuccessful`.
class FacebookPlugin : public KDFacebookPlugin {
public:
    /// With a session open already this does nothing, and `onSuccess` is never called.
    void login(const Callback<>& onSuccess = {}, bool allowLoginUI = true) override;
    /// Offline the session stays.
    void logout() override;
    /// False while offline, although the session is kept.
    bool isSessionOpen() const override;
    void onReadPermissionsCallBack(bool success, bool userCancelled, const std::string& error) override;
    void onPostPermissionsCallBack(bool success, bool userCancelled, const std::string& error) override;

    void requestOwnerInfoToFB() override;
    std::string getFBId() const override { return mFBId; }
    std::string getFBName() const override { return mFBFirstName; }
    std::string getAccessToken() const override { return mFB->getAccessToken(); }
    void getFriendsList() override;
    void BackendLoginViaFB() override;

    void frictionlessShareLevelCompleted(const LevelDef& level) override;
    void frictionlessShareSurpassedPlayerCampaign() override;
    void frictionlessShareBeatPvPPlayer() override;
    void frictionlessShareSentLife() override;
    void frictionlessShareCardReceived(const CardDef& card) override;
    void frictionlessShareCampaignMapUnlocked(const std::string& mapSku) override;
    void shareCardReceived(const CardDef& card) override;

    void sendLife(const std::string& recipients) override;
    /// Without recipients the player chooses them, and can make new friends while doing so.
    void sendInvitation(const std::string& recipients) override;
    void sendMapUnlockHelp(const std::string& recipients) override;
    void requestLives(const std::string& excluded = "") override;
    void requestUnlock(const std::string& excluded = "") override;
    void requestPvPMatch() override;

    void processTargetURL(const std::string& link) override;
    void getFBNotificationsFromFB() override;

protected:
    void init() override;

private:
    using Json = nlohmann::json;
    using Parameters = SocialNetwork::Parameters;
    using Recipients = std::vector<std::string>;
    using enum SocialNetwork::Method;

    // Identity and friends
    void onOwnerInfo(const Json& answer);
    void onPreviousUserLoggedOut(bool success);
    void checkIfNeedsToLinkToFB(bool didLogOut = false);
    void onLinkedAccounts(const Json& accounts);
    void closeSession();
    void requestFriends(const SocialNetwork::Answer& onAnswer);
    void lookForNewFriends();

    // Posts
    void post(const std::string& action, const Parameters& parameters);
    void onSharePermissionGranted(const Parameters& story);

    // Requests to friends
    void sendRequest(int type, const std::string& message, Parameters parameters,
                     const Callback<const Recipients&>& onSent = {});
    void onLivesSent(const Recipients& recipients);
    void onOpponentChosen(const Recipients& recipients);

    // Requests from friends
    void onPendingRequests(const Json& answer);
    void openFBRequestObject(const std::string& requestId);
    void onFBRequestObjectReceived(const Json& request);
    void deleteNotificationOnFB(const std::string& requestId);
    void onFBNotificationDeleted(const std::string& requestId, bool usedLinkToken, const Json& answer);
    Parameters getLinkCredentials() const;

    Ref<SocialNetwork> mFB = SocialNetwork::get();
    std::string mFBId;
    std::string mFBFirstName;
    bool mOwnerInfoRequested = false;
    /// From the link that last opened the game.
    std::string mRequestsAccessTokenRef;
};

}  // namespace brackmoor
