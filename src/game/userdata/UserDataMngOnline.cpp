#include "game/userdata/UserDataMngOnline.h"

#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/userdata/LoginMerge.h"
#include "game/userdata/ProfileDatabase.h"
#include "game/view/components/LogPanel.h"
#include "platform/backend/Backend.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

Backend::Outcome traceUpdateOf(const std::string& what) {
    return [what](bool success) {
        KDDebug::debugTrace(success ? "Ok - " + what + " updated" : "Fail - " + what + " NOT updated");
    };
}

}  // namespace

UserDataMngOnline::UserDataMngOnline(const UserDataMng& previous)
    : UserDataMng(previous.getDatabase()), mOfflineUserData(previous.getOwnerUserData()) {}

bool UserDataMngOnline::isDifferentUser() const {
    const std::string& extId = mOfflineUserData->getExtId();
    return !extId.empty() && extId != UserData::SAMPLE_EXT_ID && extId != InstanceMng::getFacebookPlugin()->getFBId();
}

Ref<UserData> UserDataMngOnline::load() {
    using enum LoginMerge::Local;
    const bool isBlank = getDatabase()->isStandIn() && mOfflineUserData->getAccountId().empty();
    const auto local = isDifferentUser() ? DifferentUser : isBlank ? Unreadable : SameUser;
    auto owner = LoginMerge(Backend::get().getProfile(), *mOfflineUserData, local).makeOwner();
    owner->setAccountId(Backend::get().getAccountId());

    if (local != DifferentUser) {
        const std::string socialId = InstanceMng::getFacebookPlugin()->getFBId();
        owner->setExtId(socialId.empty() ? mOfflineUserData->getExtId() : socialId);
    } else if (const auto log = InstanceMng::getLogPanel()) {
        log->setLogText(TextManager::getText("TID_GEN_DATA_RESET"));
    }
    return owner;
}

// While the player logs in to another account this manager is still the registered one, and must keep out of it.
bool UserDataMngOnline::isOwnersAccountOpen() const {
    return ServerConnection::isLoggedIn() && ServerConnection::getAccountId() == getOwnerUserData()->getAccountId();
}

std::string UserDataMngOnline::getUpdatedCurrentLevelSku() const {
    const std::string& own = getOwnerUserData()->getCurrentLevelSku();
    if (!isOwnersAccountOpen() || (Config::smOfflineLevelRules && !isDifferentUser())) return own;
    return LoginMerge::furtherLevel(own, LoginMerge::levelOf(Backend::get().getProfile()));
}

// Saving

Json UserDataMngOnline::buildBackendProfile(const UserData& owner) {
    Json profile;
    for (const auto& [key, value] : owner.persistenceBuildData()) {
        profile[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    profile.erase("accountId");
    if (!InstanceMng::getFacebookPlugin()->isSessionOpen()) profile["extId"] = "";
    return profile;
}

void UserDataMngOnline::persistenceSaveData() {
    UserDataMng::persistenceSaveData();
    updateUserInfoOnServer();
}

void UserDataMngOnline::updateUserInfoOnServer() {
    if (!ServerConnection::isOnline() || !isOwnersAccountOpen()) return KDDebug::debugTrace("Failed to update user");
    Json& profile = Backend::get().getProfile();
    profile.update(buildBackendProfile(*getOwnerUserData()));
    Backend::get().replaceProfile(profile, traceUpdateOf("User"));
}

void UserDataMngOnline::saveFields(const std::vector<std::string>& keys) {
    UserDataMng::saveFields(keys);
    if (!ServerConnection::isOnline() || !isOwnersAccountOpen()) return;

    ProfileRecord record = getOwnerUserData()->persistenceBuildData();
    record["date"] = record.at("currentDateMS");
    record["playerName"] = getOwnerUserData()->getName();  // only a whole save puts it in lower case
    Json fields;
    for (const auto& key : keys) fields[key] = toText(record.at(key));
    Backend::get().mergeProfile(fields, traceUpdateOf(join(keys, ", ")));
}

// Level scores

void UserDataMngOnline::updateLevelCompleted(const std::string& levelSku, int score, const std::string& timestamp) {
    UserDataMng::updateLevelCompleted(levelSku, score, timestamp);
    InstanceMng::getServerConnection()->addLevelScore(levelSku, score, timestamp);
}

int UserDataMngOnline::getTopScoreByLevelSku(const std::string& levelSku, const Callback<int>& onScore) {
    if (!ServerConnection::isOnline()) return UserDataMng::getTopScoreByLevelSku(levelSku, onScore);
    const int localBest = getTopScoreByLevelSkuFromOfflineDB(levelSku);
    InstanceMng::getServerConnection()->getOwnerScoreByLevelSku(levelSku, localBest, onScore);
    return localBest;
}

void UserDataMngOnline::getFriendsTopScoreByLevelSku(const std::string& levelSku,
                                                     const Callback<const ScoreTable&>& onScores,
                                                     const std::vector<std::string>& accountIds, bool includeOwner) {
    if (!ServerConnection::isOnline()) return;
    InstanceMng::getServerConnection()->getFriendsScoreByLevelSku(levelSku, onScores, accountIds, includeOwner);
}

void UserDataMngOnline::getFriendsLastLevelCompletedTimestamp(const Callback<const TimeTable&>& onTimes,
                                                              const std::vector<std::string>& accountIds) {
    if (!ServerConnection::isLoggedIn()) return;
    InstanceMng::getServerConnection()->getFriendsLastLevelCompletedTimestamp(onTimes, accountIds);
}

}  // namespace brackmoor
