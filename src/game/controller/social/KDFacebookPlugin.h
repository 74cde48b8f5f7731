#pragma once

#include <string>
#include <vector>

#include "game/controller/social/SocialNotification.h"
#include "platform/core/Callback.h"

namespace brackmoor {

class CardDef;
class LevelDef;

/// The one gate to the social network. This base has no network behind it: its session is never open and its actions do
/// nothing, so callers need only ask `isSessionOpen`. Lists of friends are social ids joined by commas.
class KDFacebookPlugin : public Object {
public:
    /// The network's public address, ending in "/", from which profile pictures come.
    static std::string getGraphPrefix();
    /// Of a player's picture, 64 pixels square; of a sample picture for an empty id.
    static std::string getPictureUrl(const std::string& extId);
    /// The game's id on the network, for the active environment.
    static std::string getAppID();

    // Session

    virtual void login(const Callback<>& onSuccess = {}, bool allowLoginUI = true);
    virtual void logout();
    virtual bool isSessionOpen() const { return false; }
    virtual void onReadPermissionsCallBack(bool success, bool userCancelled, const std::string& error);
    virtual void onPostPermissionsCallBack(bool success, bool userCancelled, const std::string& error);

    // Identity; the texts are empty without a session.

    virtual void requestOwnerInfoToFB() {}
    virtual std::string getFBId() const { return {}; }
    virtual std::string getFBName() const { return {}; }
    virtual std::string getAccessToken() const { return {}; }
    virtual void getFriendsList() {}
    virtual void BackendLoginViaFB() {}

    // Posts

    virtual void frictionlessShareLevelCompleted(const LevelDef& /*level*/) {}
    virtual void frictionlessShareSurpassedPlayerCampaign() {}
    virtual void frictionlessShareBeatPvPPlayer() {}
    virtual void frictionlessShareSentLife() {}
    virtual void frictionlessShareCardReceived(const CardDef& /*card*/) {}
    virtual void frictionlessShareCampaignMapUnlocked(const std::string& /*mapSku*/) {}
    virtual void shareCardReceived(const CardDef& /*card*/) {}

    // Requests to friends

    virtual void sendLife(const std::string& /*recipients*/) {}
    virtual void sendInvitation(const std::string& /*recipients*/) {}
    virtual void sendMapUnlockHelp(const std::string& /*recipients*/) {}
    virtual void requestLives(const std::string& /*excluded*/ = "") {}
    virtual void requestUnlock(const std::string& /*excluded*/ = "") {}
    virtual void requestPvPMatch() {}

    // Requests from friends

    /// Takes in the requests named by the link that opened the game.
    virtual void processTargetURL(const std::string& /*link*/) {}
    virtual void getFBNotificationsFromFB() {}

    const std::vector<SocialNotification>& getNotificationsReceived() const { return mNotificationsReceived; }
    void setNotificationsReceived(std::vector<SocialNotification> notifications);
    void removeNotification(const std::string& id);

protected:
    /// The outcome of logging in to the backend with the social credentials.
    void onBackendLogin(bool success);

    Callback<> mOnSuccessFunction;

private:
    std::vector<SocialNotification> mNotificationsReceived;
};

}  // namespace brackmoor
