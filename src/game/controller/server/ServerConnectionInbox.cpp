// ServerConnection: friends' requests, and their helps towards opening the next map.

#include "game/InstanceMng.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using namespace BackendRequests;
using namespace JsonFields;

constexpr const char* NOTIFICATIONS = "notifications";
// Helps that count towards a map are kept apart from the inbox, so clearing one leaves the other
// as it is. Records of both kinds are built by fromFriend.
constexpr const char* HELPS = "mapsProgress";

// The id is the backend's `_id`, which removal needs, and not the social network's `reqId`. A
// record stored without data gives an empty text.
SocialNotification toNotification(const Json& record) {
    return {.id = textOf(record, "_id"),
            .type = intOf(record, "type"),
            .senderFBId = textOf(record, "senderFBId"),
            .senderName = textOf(record, "senderName"),
            .data = textOf(record, "data")};
}

std::vector<MapUnlockHelp> toHelps(const Json& records) {
    std::vector<MapUnlockHelp> helps;
    for (const Json& record : records) {
        // Filled by position, so the order must match the fields of MapUnlockHelp. Two records
        // from one friend give two entries.
        helps.push_back({textOf(record, "_id"), textOf(record, "senderFBId"), textOf(record, "senderName")});
    }
    return helps;
}

Json fromFriend(const std::string& requestId, int type, const std::string& senderFBId, const std::string& senderName) {
    return {{"reqId", requestId},
            {"uid", ServerConnection::getAccountId()},
            {"senderFBId", senderFBId},
            {"senderName", senderName},
            {"type", type}};
}

// Runs `then` on an empty result alone; where something was found, the caller hears nothing. The
// callback is retained because the answer comes after the caller's reference may have gone.
OnResult ifNoneFound(const Callback<>& then) {
    return [then = then.retained()](const Json& records) {
        if (records.empty()) then();
    };
}

}  // namespace

void ServerConnection::addNotificationReceived(const std::string& requestId, int type, const std::string& senderFBId,
                                               const std::string& senderName, const std::string& extraData,
                                               const Callback<const std::string&>& onStored) {
    // Built before the search, so `uid` names the account that was logged in when the request
    // arrived, not the one at the time of the answer.
    Json record = fromFriend(requestId, type, senderFBId, senderName);
    // Left out rather than stored empty; toNotification reads both the same way.
    if (!extraData.empty()) record["data"] = extraData;

    // Answers the request id that was passed in, not the `_id` of the new record.
    const OnResult onCreated = [requestId, onStored = onStored.retained()] { onStored(requestId); };
    // One hit is enough to know that the request is stored, and then neither the creation nor
    // onStored runs.
    searchRecords("checkIfFBRequestExists", NOTIFICATIONS, {.query = {{"reqId", requestId}}, .limit = FIRST_ONLY},
                  ifNoneFound([record, onCreated] {
                      createRecord("addNotificationReceived", NOTIFICATIONS, record, onCreated);
                  }));
}

void ServerConnection::getNotifications(const Callback<>& onDone) {
    killDelayedCallsTo(this, &ServerConnection::getNotifications);
    searchAllRecords("getNotifications", NOTIFICATIONS, {.limit = PAGE_SIZE},
                     {this, &ServerConnection::onNotifications, onDone.retained()});
}

void ServerConnection::onNotifications(const Callback<>& onDone, const Json& records) {
    const bool needsHelp = InstanceMng::getUserDataMng()->getOwnerUserData()->isWaitingForMapToUnlock();
    std::vector<SocialNotification> kept;
    for (const Json& record : records) {
        const auto notification = toNotification(record);
        // Only helps can go stale. With two helps and one other request, an owner who is not
        // waiting for a map keeps one entry, and two records are removed.
        const bool isStale = notification.type == NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED && !needsHelp;
        // Nobody waits for the removal. If it fails, the record turns up again in the next fetch
        // and is judged anew.
        isStale ? removeRequestInstance(notification.id) : kept.push_back(notification);
    }
    // Handed over even when nothing was kept, and before onDone, so that the callback finds the
    // plugin up to date.
    InstanceMng::getFacebookPlugin()->setNotificationsReceived(std::move(kept));
    onDone();
}

void ServerConnection::removeRequestInstance(const std::string& notificationId, const Callback<>& onRemoved,
                                             const Callback<>& onFailed) {
    // Adapts a callback without arguments to the result type that requests expect, dropping the
    // result.
    const OnResult onDone = [onRemoved = onRemoved.retained()] { onRemoved(); };
    removeRecord("removeRequestInstance", NOTIFICATIONS, notificationId, onDone, onFailed);
}

void ServerConnection::removeMapUnlockHelpNotifications() {
    const auto onFound = [this](const Json& records) {
        for (const Json& record : records) {
            // Taken from the plugin at once, without waiting for the backend to confirm the
            // removal below. Both know the request by the same `_id`.
            InstanceMng::getFacebookPlugin()->removeNotification(textOf(record, "_id"));
            removeRequestInstance(textOf(record, "_id"));
        }
        const auto screen = InstanceMng::getCurrentScreen();
        // Refreshed once after the loop, and only if something was removed. There may be no
        // current screen when the answer comes.
        if (screen && !records.empty()) screen->updateNotificationsButtonAmount();
    };
    searchAllRecords("removeMapUnlockHelpNotifications", NOTIFICATIONS,
                     {.query = {{"type", NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED}}, .limit = PAGE_SIZE},
                     {this, onFound});
}

void ServerConnection::checkIfMapHelpNotifExists(const std::string& senderFBId, const Callback<>& onNoHelp) {
    // Looks among the recorded helps, not in the inbox: a help that is still an unhandled
    // notification does not count as given.
    searchRecords("checkIfMapHelpNotifExists", HELPS, {.query = {{"senderFBId", senderFBId}}, .limit = FIRST_ONLY},
                  ifNoneFound(onNoHelp));
}

void ServerConnection::addMapUnlockHelpInstanceToDB(const SocialNotification& notification) {
    // The notification's id becomes the `reqId` of the help. For a notification read from the
    // inbox that is the `_id` of its record there.
    createRecord("addMapUnlockHelpInstanceToDB", HELPS,
                 fromFriend(notification.id, NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED, notification.senderFBId,
                            notification.senderName));
}

void ServerConnection::getMapUnlockHelps(const Callback<const std::vector<MapUnlockHelp>&>& onHelps) {
    // Shared by the offline case and a failed search. After a success the icon is left alone, and
    // hiding it is up to whoever receives the helps.
    const Callback<> giveUp(this, [this] { showSyncIcon(false); });
    if (!isOnline()) return giveUp();
    const OnResult onFound = [onHelps = onHelps.retained()](const Json& records) { onHelps(toHelps(records)); };
    searchAllRecords("getMapUnlockHelps", HELPS, {.limit = PAGE_SIZE}, onFound, giveUp);
}

void ServerConnection::removeMapUnlockHelps() {
    // Removal needs the record ids, so the helps are read first and then removed with one request
    // each. If the reading fails, nothing is removed and the loading icon is hidden.
    getMapUnlockHelps([](const std::vector<MapUnlockHelp>& helps) {
        for (const auto& help : helps) removeRecord("removeMapUnlockHelps", HELPS, help.id);
    });
}

}  // namespace brackmoor
