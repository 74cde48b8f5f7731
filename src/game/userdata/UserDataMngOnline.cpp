#include "game/userdata/UserDataMngOnline.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/JsonFields.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/userdata/Delivered.h"
#include "game/userdata/LoginMerge.h"
#include "game/userdata/ProfileDatabase.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

void traceUpdateOf(const std::string& what, bool success) {
    KDDebug::debugTrace(success ? "Ok - " + what + " updated" : "Fail - " + what + " NOT updated");
}

/// What the merge of another device's writes takes from the account.
constexpr std::array<std::string_view, 6> MERGED_NUMBERS = {"gold",          "exp",        "elo",
                                                            "matchesPlayed", "matchesWon", "matchesLost"};
constexpr std::array<std::string_view, 2> MERGED_TEXTS = {"collection", "currentLevelSku"};

/// Whether what another device wrote can be taken in from `now`: each number and text that the merge takes, which the
/// account held readably `before`, must still be there and readable, or the merge would take it from the player.
bool canTakeIn(const Json& before, const Json& now) {
    const auto keepsNumber = [&](std::string_view key) {
        return !JsonFields::numberOf(before, key) || JsonFields::numberOf(now, key);
    };
    const auto keepsText = [&](std::string_view key) {
        return !JsonFields::fieldOf(before, key).is_string() || JsonFields::fieldOf(now, key).is_string();
    };
    return std::ranges::all_of(MERGED_NUMBERS, keepsNumber) && std::ranges::all_of(MERGED_TEXTS, keepsText);
}

}  // namespace

UserDataMngOnline::UserDataMngOnline(const UserDataMng& previous)
    : UserDataMng(previous.getDatabase()), mOfflineUserData(previous.getOwnerUserData()) {
    Backend::get().setStaleAccountCheck(canTakeIn);
}

bool UserDataMngOnline::isDifferentUser() const {
    const std::string& extId = mOfflineUserData->getExtId();
    return !extId.empty() && extId != UserData::SAMPLE_EXT_ID && extId != InstanceMng::getFacebookPlugin()->getFBId();
}

Ref<UserData> UserDataMngOnline::load() {
    using enum LoginMerge::Local;
    const bool isBlank = getDatabase()->isStandIn() && mOfflineUserData->getAccountId().empty();
    const auto local = isDifferentUser() ? DifferentUser : isBlank ? Unreadable : SameUser;
    const Backend& backend = Backend::get();
    const Delivered delivered = Delivered::parse(getDatabase()->readDelivered());
    std::optional<Json> builtOn;
    if (delivered.accountId == backend.getAccountId()) {
        builtOn = delivered.builtOn(backend.getRevision().value_or(0), backend.getWritesListed());
        mLaidFrom = LaidFrom::read(delivered.laidFrom);
        // An account that continues what was heard, but holds a record of another device's that was not, was laid
        // over a copy put back since, however far the writes on the copy have counted past the revision heard of.
        const Json& account = Backend::get().getProfile();
        const LaidFrom heardState = LaidFrom::of(delivered.revision, delivered.listed, delivered.held);
        if (!builtOn || mLaidFrom) {
            builtOn = measureOverTheCopy(builtOn.value_or(delivered.held), heardState, delivered.listed, account,
                                         builtOn.value_or(Delivered::heldIn(account)), true);
        } else {
            builtOn = measureOverTheCopy(*builtOn, heardState, delivered.listed, account, *builtOn, false);
        }
    }
    auto owner =
        LoginMerge(Backend::get().getProfile(), *mOfflineUserData, local, builtOn ? &*builtOn : nullptr).makeOwner();
    owner->setAccountId(backend.getAccountId());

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
    recordDelivered();
    updateUserInfoOnServer();
}

void UserDataMngOnline::recordDelivered() {
    if (!isOwnersAccountOpen()) return;
    mDelivered.accountId = Backend::get().getAccountId();
    mDelivered.revision = Backend::get().getRevision().value_or(-1);
    mDelivered.held = Delivered::heldIn(Backend::get().getProfile());
    mDelivered.listed = Backend::get().getWritesListed();
    mDelivered.laidFrom = mLaidFrom ? mLaidFrom->toJson() : Json();
    writeToDevice([&] { getDatabase()->writeDelivered(mDelivered.toText()); });
}

// Of the writes on their way, only one can land on the revision that they were built on, and any may be it, however
// many failed after it without reaching the server: none is let go while the record has room. A write that changes
// nothing counted needs none, as the account that it makes holds what the server was last heard to hold.
std::string UserDataMngOnline::keepOnTheDevice(const Json& made) {
    std::string writeId = Backend::newWriteId();
    Json held = Delivered::heldIn(made);
    if (held != Delivered::heldIn(Backend::get().getProfile())) {
        mDelivered.writes.push_back({{"id", writeId}, {"held", std::move(held)}});
        if (mDelivered.writes.size() > Delivered::WRITES_KEPT) mDelivered.writes.erase(mDelivered.writes.begin());
    }
    recordDelivered();
    return writeId;
}

void UserDataMngOnline::dispose() {
    Timers::clear(mRetry);
    mRetry = 0;
    UserDataMng::dispose();
}

void UserDataMngOnline::updateUserInfoOnServer() {
    if (!ServerConnection::isOnline() || !isOwnersAccountOpen()) return KDDebug::debugTrace("Failed to update user");
    if (mWriting) {
        mAgain = true;
        return;
    }
    mWriting = true;
    mAgain = false;
    Json profile = Backend::get().getProfile();  // a copy: the client keeps the account as the server last told it
    profile.update(buildBackendProfile(*getOwnerUserData()));
    if (mLaidFrom) profile[LaidFrom::KEY] = mLaidFrom->toJson();
    Backend::get().writeProfile(true, profile, {this, &UserDataMngOnline::onProfileWritten, std::string()},
                                keepOnTheDevice(profile));
}

void UserDataMngOnline::onProfileWritten(const std::string& keys, Backend::ProfileWrite end) {
    using enum Backend::ProfileWrite;
    const bool isWhole = keys.empty();
    traceUpdateOf(isWhole ? "User" : keys, end == Landed);
    if (isWhole) mWriting = false;
    // A refusal spoilt on its way says only that the account has moved on, and the next one tells to what: the
    // device is not left showing and writing less than the account holds until the retry.
    if (end == StaleUnread) {
        if (++mUnreadRunning <= MOST_WRITES_AFTER_UNREAD) return updateUserInfoOnServer();
        mUnreadRunning = 0;
    }
    if (end == Failed || end == StaleUnread) return fallBehind();
    mUnreadRunning = 0;
    // The device's profile and what it counts as delivered move together, so that what was taken in is not counted as
    // undelivered at the next login.
    mDelivered.writes.clear();
    if (end == Stale) {
        takeInWritesElsewhere();
        UserDataMng::persistenceSaveData();
    }
    if (mLaidFrom && LaidFrom::in(Backend::get().getProfile()) == mLaidFrom) mLaidFrom.reset();
    recordDelivered();
    // A refused write leaves the stored profile short of the owner's. A whole write that landed may be followed by a
    // save that came meanwhile.
    const bool isShort = end != Landed;
    if (isShort || (isWhole && std::exchange(mAgain, false))) updateUserInfoOnServer();
}

// As the login merges: the further campaign, and the cards, gold and exp that the other device earned or spent on top
// of the owner's own. The match counts and the rating are the other device's where this one has not changed them; all
// else is the owner's, who is playing here.
void UserDataMngOnline::takeInWritesElsewhere() {
    Json before = Backend::get().getProfileBefore();
    const Json& now = Backend::get().getProfile();
    if (const Json& heardBefore = Backend::get().getHeardBefore(); heardBefore.is_object()) {
        const Json& heard = heardBefore.at("profile");
        const Json& revision = heardBefore.at("revision");
        const Json& listed = heardBefore.at("writes");
        const LaidFrom heardState =
            LaidFrom::of(revision.is_number_integer() ? revision.get<std::int64_t>() : -1, listed, heard);
        if (heardBefore.at("putBack") == true) {
            before = measureOverTheCopy(heard, heardState, listed, now, std::move(before), true);
        } else if (mLaidFrom) {
            before = measureOverTheCopy(before, *mLaidFrom, Json::array(), now, before, true);
        } else {
            // An account that continues what was heard, but holds a record of another device's that was not, was laid
            // over a copy put back since, however far the writes on the copy have counted past the revision heard of.
            before = measureOverTheCopy(heard, heardState, listed, now, before, false);
        }
    }
    UserData& owner = *getOwnerUserData();
    LoginMerge::takeInChanges(owner, before, now);

    const Json mine = buildBackendProfile(owner);
    const auto theirsWhereUnchanged = [&](std::string_view key, auto set) {
        if (JsonFields::intOf(mine, key) == JsonFields::intOf(before, key)) set(JsonFields::intOf(now, key));
    };
    theirsWhereUnchanged("elo", [&](int value) { owner.setElo(value); });
    theirsWhereUnchanged("matchesPlayed", [&](int value) { owner.setMatchesPlayed(value); });
    theirsWhereUnchanged("matchesWon", [&](int value) { owner.setMatchesWon(value); });
    theirsWhereUnchanged("matchesLost", [&](int value) { owner.setMatchesLost(value); });
}

// A device that lays its profile over an account put back takes nothing from it, unless another device laid its own
// there first: then both hold the history lost up to their own revision of it, and the account, measured against the
// earlier of the two, holds what the other laid beyond it. The record moves to the later, for the next device. Where
// the device `laysOver` the copy, it lays with where it laid from even if it met no record.
Json UserDataMngOnline::measureOverTheCopy(const Json& heard, const LaidFrom& heardState, const Json& heardListed,
                                           const Json& account, Json otherwise, bool laysOver) {
    const LaidFrom own = mLaidFrom.value_or(heardState);
    auto met = LaidFrom::meet(own, mLaidFrom ? Json::array() : heardListed, heard, account);
    if (met) {
        mLaidFrom = met->record;
    } else if (laysOver) {
        mLaidFrom = own;
    }
    return met ? std::move(met->base) : std::move(otherwise);
}

// A server that answers but fails is written to again a while later; one that is away, when the connection comes back
// (Main::onConnectionOK saves the whole profile then).
void UserDataMngOnline::fallBehind() {
    if (mRetry != 0 || !ServerConnection::isOnline()) return;
    mRetry = Timers::setTimeout(RETRY_MS, {this, [this] {
                                               mRetry = 0;
                                               if (InstanceMng::getUserDataMng().get() == this)
                                                   updateUserInfoOnServer();
                                           }});
}

void UserDataMngOnline::saveFields(const std::vector<std::string>& keys) {
    UserDataMng::saveFields(keys);
    if (!ServerConnection::isOnline() || !isOwnersAccountOpen()) return;

    ProfileRecord record = getOwnerUserData()->persistenceBuildData();
    record["date"] = record.at("currentDateMS");
    record["playerName"] = getOwnerUserData()->getName();  // only a whole save puts it in lower case
    Json fields;
    for (const auto& key : keys) fields[key] = toText(record.at(key));
    Json made = Backend::get().getProfile();
    made.update(fields);
    Backend::get().writeProfile(false, fields, {this, &UserDataMngOnline::onProfileWritten, join(keys, ", ")},
                                keepOnTheDevice(made));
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
