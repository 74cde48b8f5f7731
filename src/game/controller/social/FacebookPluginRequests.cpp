// FacebookPlugin: the gifts, pleas and challenges that the player sends to friends.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/JsonFields.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/FacebookPlugin.h"
#include "game/controller/social/QueryText.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/LogPanel.h"
#include "game/view/level/SocialScoresDock.h"
#include "game/view/popups/level/PopupLevel.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using namespace JsonFields;
using TextManager::getText;

/// Nobody when the dialog was cancelled or failed.
std::vector<std::string> recipientsOf(const nlohmann::json& answer) {
    // The recipients come as numbered pairs. From to[0]=12 and to[1]=34 the loop takes 12, then
    // 34, and stops because to[2] is missing. The size of the list serves as the next number, so a
    // gap would end it early.
    QueryPairs pairs = parseQueryText(textOf(answer, "params"));
    std::vector<std::string> recipients;
    while (auto next = pairs.extract(fmt::format("to[{}]", recipients.size()))) recipients.push_back(next.mapped());
    return recipients;
}

void leavePvPQueue() {
    InstanceMng::getCurrentScreen()->removeFromPvPQueue();
}

// Takes the backend's account id, not the social one; onOpponentChosen and challengeFirstOf
// translate between them.
void challenge(const std::string& accountId, const std::string& name) {
    InstanceMng::getServerConnection()->createMatchInstance(-1, -1, accountId, name);
    InstanceMng::getLogPanel()->setLogText(getText("TID_PVP_FB_REQUEST") + "...", /*persistent=*/false, /*typed=*/true,
                                           /*withSound=*/false);
    InstanceMng::getCurrentScreen()->manageWaitingForPvPQueueMC(true);
}

// Accounts without an extId in their profile are passed over, and the first one that has it is
// challenged. If none has, the queue is left, so that the player does not wait for a match that
// nobody was asked to.
void challengeFirstOf(const nlohmann::json& accounts) {
    for (const auto& account : accounts) {
        const auto& profile = fieldOf(account, "profile");
        if (!textOf(profile, "extId").empty()) return challenge(textOf(account, "_id"), textOf(profile, "playerName"));
    }
    leavePvPQueue();
}

}  // namespace

void FacebookPlugin::sendRequest(int type, const std::string& message, Parameters parameters,
                                 const Callback<const Recipients&>& onSent) {
    if (!mFB->isSessionOpen()) return;
    // An empty value means "not given". Dropping it lets callers pass their arguments on as they
    // are, and the test for "to" below depends on it. It runs before the fixed parameters are
    // added, so those are kept even when empty.
    std::erase_if(parameters, [](const auto& parameter) { return parameter.second.empty(); });
    parameters.insert({{"app_id", getAppID()}, {"message", message}, {"data", SocialRequestData::format(type)}});

    // New friends may bring up a social popup, which must not stand in the way of a match.
    const bool mayMakeFriends = !parameters.contains("to") && type != NOTIFICATION_TYPE_PVP_REQUEST;
    // Keeps a copy of onSent, since the answer comes after this method has returned.
    const auto onAnswer = [this, onSent, mayMakeFriends](const Json& answer) {
        // Also called when the dialog was cancelled, then with an empty list, so each handler has
        // to check for that.
        onSent(recipientsOf(answer));
        // Runs whether or not anything was sent, as friends can be made in the dialog before it is
        // cancelled.
        if (mayMakeFriends) lookForNewFriends();
    };
    mFB->showDialog("apprequests", parameters, {this, onAnswer});
}

void FacebookPlugin::sendLife(const std::string& recipients) {
    sendRequest(NOTIFICATION_TYPE_LIFE_RECEIVED, getText("TID_LIFE_SENT_BKR"), {{"to", recipients}},
                {this, &FacebookPlugin::onLivesSent});
}

void FacebookPlugin::onLivesSent(const Recipients& recipients) {
    if (recipients.empty()) return;
    // One story for the whole sending, however many recipients there are.
    frictionlessShareSentLife();
    InstanceMng::getUserDataMng()->updateLifeSent(join(recipients, ","));

    // The scores are on screen only while a level popup is shown. They are refreshed after the
    // sent lives have been noted above, not before.
    const auto popup = as<PopupLevel>(InstanceMng::getPopupMng()->getPopupShown());
    if (popup && popup->getSocialScores()) popup->getSocialScores()->refreshLivesSent();
}

void FacebookPlugin::sendInvitation(const std::string& recipients) {
    sendRequest(NOTIFICATION_TYPE_INVITE, getText("TID_GEN_INVITATION_BKR"), {{"to", recipients}});
}

void FacebookPlugin::sendMapUnlockHelp(const std::string& recipients) {
    sendRequest(NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED, getText("TID_SOCIAL_RECEIVE_UNLOCK_FRIEND"),
                {{"to", recipients}});
}

// The excluded ids are joined by commas; an empty text is dropped by sendRequest and excludes
// nobody. Only those really asked are noted, so a cancelled dialog changes nothing.
void FacebookPlugin::requestLives(const std::string& excluded) {
    const auto noteWhoWasAsked = [](const Recipients& recipients) {
        if (!recipients.empty()) InstanceMng::getUserDataMng()->updateLifeRequested(join(recipients, ","));
    };
    sendRequest(NOTIFICATION_TYPE_LIFE_REQUESTED, getText("TID_GEN_SEND_ME_LIVES"), {{"exclude_ids", excluded}},
                noteWhoWasAsked);
}

// Unlike requestLives, this keeps no note of who was asked.
void FacebookPlugin::requestUnlock(const std::string& excluded) {
    sendRequest(NOTIFICATION_TYPE_UNLOCK_HELP_REQUESTED, getText("TID_GEN_HELP_UNLOCK_MAP"),
                {{"exclude_ids", excluded}});
}

// The limit of one recipient is why onOpponentChosen looks at the first only. The message opens
// with the first name that onOwnerInfo stored.
void FacebookPlugin::requestPvPMatch() {
    sendRequest(NOTIFICATION_TYPE_PVP_REQUEST, mFBFirstName + " " + getText("TID_PVP_WANT_PLAY"),
                {{"max_recipients", "1"}}, {this, &FacebookPlugin::onOpponentChosen});
}

// Each way out either starts a challenge or leaves the queue. A friend whose account id is known
// is challenged at once; otherwise the backend is asked for the account, and a failed request
// leaves the queue too.
void FacebookPlugin::onOpponentChosen(const Recipients& recipients) {
    if (recipients.empty()) return leavePvPQueue();
    const auto userData = InstanceMng::getUserDataMng();
    const auto opponent = userData->getFriendUserDataByExtId(recipients.front());
    if (opponent && !opponent->getAccountId().empty()) return challenge(opponent->getAccountId(), opponent->getName());
    userData->getFriendInfo({recipients.front()}, &challengeFirstOf, &leavePvPQueue);
}

}  // namespace brackmoor
