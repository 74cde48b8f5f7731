// FacebookPlugin: moves friends' requests from the social network to the backend, where the inbox reads them.
// Everything that arrives here was written by somebody else.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/controller/server/JsonFields.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/FacebookPlugin.h"
#include "game/controller/social/QueryText.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/UserDataMng.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using namespace JsonFields;

/// Long enough for the requests just taken in to be stored.
constexpr double RELOAD_DELAY_SECONDS = 2;
constexpr std::size_t MAX_NAME_LENGTH = 40;

/// Ids end up in addresses and in lists that are joined by commas.
bool isId(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789_") == text.npos;
}

bool isKnownType(int type) {
    return type >= NOTIFICATION_TYPE_LIFE_RECEIVED && type <= NOTIFICATION_TYPE_PVP_REQUEST;
}

/// A challenge arrives through the backend as a match, and help is of no use once the map is open.
bool belongsInInbox(int type) {
    if (type != NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED) return type != NOTIFICATION_TYPE_PVP_REQUEST;
    return InstanceMng::getUserDataMng()->getOwnerUserData()->isWaitingForMapToUnlock();
}

}  // namespace

void FacebookPlugin::getFBNotificationsFromFB() {
    if (!isSessionOpen()) return;
    mFB->requestGraph("/me", {{"fields", "apprequests"}}, Get, {this, &FacebookPlugin::onPendingRequests});
    lookForNewFriends();
}

void FacebookPlugin::onPendingRequests(const Json& answer) {
    const auto server = InstanceMng::getServerConnection();
    const Json& requests = fieldOf(fieldOf(answer, "apprequests"), "data");
    if (requests.is_array()) {
        for (const Json& request : requests) onFBRequestObjectReceived(request);
        delayedCall(RELOAD_DELAY_SECONDS, server, &ServerConnection::getNotifications, Callback<>());
    } else if (KDMapScreen::current()) {
        server->getNotifications();
    }
}

void FacebookPlugin::processTargetURL(const std::string& link) {
    QueryPairs pairs = parseQueryText(link);
    if (pairs["target_url"].empty()) return;
    mRequestsAccessTokenRef = pairs["access_token"];
    pairs.merge(parseQueryText(pairs["target_url"]));

    auto requestIds = split(pairs["request_ids"], ',');
    std::erase_if(requestIds, std::not_fn(isId));
    for (const auto& id : requestIds) openFBRequestObject(id);
    if (const auto map = KDMapScreen::current()) map->updateNotificationsButtonAmount(std::ssize(requestIds));
}

FacebookPlugin::Parameters FacebookPlugin::getLinkCredentials() const {
    if (mRequestsAccessTokenRef.empty()) return {};
    return {{"access_token", mRequestsAccessTokenRef}};
}

void FacebookPlugin::openFBRequestObject(const std::string& requestId) {
    if (!isSessionOpen()) return;
    mFB->requestGraph("/" + requestId, getLinkCredentials(), Get, {this, &FacebookPlugin::onFBRequestObjectReceived});
}

void FacebookPlugin::onFBRequestObjectReceived(const Json& request) {
    // "<request>_<recipient>". With somebody else's token a link could bring in that player's requests.
    const auto id = split(textOf(request, "id"), '_');
    const bool isForOwner = isId(id.front()) && (id.size() == 1 || id.back() == mFBId);
    const Json& sender = fieldOf(request, "from");
    if (request.contains("error") || !isForOwner || !isId(textOf(sender, "id"))) return;

    const std::string text = textOf(request, "data");
    const auto data = SocialRequestData::parse(text);
    if (parseQueryText(text).empty() || !isKnownType(data.type)) return;

    if (!belongsInInbox(data.type)) return deleteNotificationOnFB(id.front());
    InstanceMng::getServerConnection()->addNotificationReceived(
        id.front(), data.type, textOf(sender, "id"), firstCharacters(textOf(sender, "name"), MAX_NAME_LENGTH),
        data.extraData, {this, &FacebookPlugin::deleteNotificationOnFB});
}

void FacebookPlugin::deleteNotificationOnFB(const std::string& requestId) {
    const bool usesLinkToken = !mRequestsAccessTokenRef.empty();
    mFB->requestGraph("/" + requestId, getLinkCredentials(), Delete,
                      {this, &FacebookPlugin::onFBNotificationDeleted, requestId, usesLinkToken});
}

// A request left on the network would be taken in, and carried out, again. So a link's bad token must not keep it
// there.
void FacebookPlugin::onFBNotificationDeleted(const std::string& requestId, bool usedLinkToken, const Json& answer) {
    const bool failed = answer.contains("error");
    KDDebug::debugTrace("Request " + requestId + (failed ? " NOT deleted" : " deleted"));
    if (!failed || !usedLinkToken) return;
    mRequestsAccessTokenRef.clear();
    deleteNotificationOnFB(requestId);
}

}  // namespace brackmoor
