/*
 * Saves the owner's profile and level scores to the device's database, and handles the local
 * opponent, the lives exchanged with friends and the purchase grants. A saver builds a full record
 * from the owner's UserData, keeps the fields asked for and hands the write to writeToDevice,
 * which turns an exception into a report and a message. Because savers read the profile at that
 * moment, a grant has to change the profile first and save afterwards.
 */
#include "game/userdata/UserDataMng.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/ProfileDatabase.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/TimerUtil.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using LivesTable = ProfileDatabase::LivesTable;

// With no log panel the message is dropped, so a failed save can be handled when there is nowhere
// to show it.
void showMessage(std::string_view textId) {
    if (const auto log = InstanceMng::getLogPanel()) log->setLogText(TextManager::getText(textId));
}

/// The device calls the time of a save "date".
ProfileRecord deviceRecordOf(const UserData& owner) {
    ProfileRecord record = owner.persistenceBuildData();
    // The record keeps both keys. A record without the source field makes at throw instead of
    // storing an empty date.
    record["date"] = record.at("currentDateMS");
    return record;
}

Ref<UserData> makeLocalOpponent(const UserData& owner) {
    auto copy = make<UserData>();
    copy->setAccountId("-1");
    copy->setName("Player 2");
    copy->setPhotoUrl(KDResourceMng::DEFAULT_PHOTO_AI_NAME);
    copy->setCardCollection(owner.getCardCollectionArr());
    // The bound is inclusive, so the tutorial deck is copied too. A deck that the owner never set
    // arrives as an empty list.
    for (int index = 0; index <= UserData::TUTORIAL_DECK_INDEX; ++index) copy->setDeck(owner.getDeckArr(index), index);
    for (const auto& [key, name] : owner.getDeckNames()) copy->setDeckNameToCatalog(key, name);
    // Here and in the next two lines -1 means that no value is set, and the copy then keeps its
    // own default.
    if (const int index = owner.getSelectedDeckIndex(); index != -1) copy->setSelectedDeckIndex(index);
    if (const int index = owner.getSelectedDeckIndexPvP(); index != -1) copy->setSelectedDeckIndexPvP(index);
    if (const int slots = owner.getDecksPurchasedAmount(); slots != -1) copy->setDecksPurchasedAmount(slots);
    copy->setCurrentPortraitSku(owner.getCurrentPortraitSku());
    copy->setAvailablePortraits(split(owner.getAvailablePortraitsToString(), ','));
    copy->setCurrentLevelSku(owner.getCurrentLevelSku());
    return copy;
}

// Empty ids are dropped, so "a,,b" records a and b, and an empty text writes nothing. All ids of
// one call share the same time.
void recordFriends(ProfileDatabase& database, LivesTable table, std::string_view extIds) {
    auto ids = split(extIds, ',');
    std::erase(ids, "");
    if (!ids.empty()) database.addLives(table, ids, TimerUtil::currentTimeMillis());
}

// Deletes old rows first, but the answer does not depend on it, because the query has its own
// bounds. The deletion stays an hour behind the window: with 24 hours excluded, rows up to 25
// hours old are kept, and those past 24 are not returned.
std::vector<std::string> recentFriends(ProfileDatabase& database, LivesTable table) {
    const std::int64_t now = TimerUtil::currentTimeMillis();
    const std::int64_t since = now - TimerUtil::hourToMs(Config::getConfig()->getExcludedExtIdsTime());
    guarded([&] { database.removeLivesUpTo(table, since - TimerUtil::HOUR_TO_MS); });
    return database.getLives(table, since, now);
}

}  // namespace

Ref<UserData> UserDataMng::getOpponentUserData(bool fromServer) {
    if (fromServer) {
        mOpponentUserData = ServerConnection::smOpponentUserData;
    } else if (!mOpponentUserData) {
        // The copy is made once and then kept, so later changes to the owner do not show in it
        // until the flush is called again.
        flushOwnerUserDataIntoOpponentUserData();
    }
    return mOpponentUserData;
}

void UserDataMng::flushOwnerUserDataIntoOpponentUserData() {
    mOpponentUserData = makeLocalOpponent(*mOwnerUserData);
}

void UserDataMng::persistenceSaveData() {
    // The record is built inside the callback, so an exception while building it is handled like a
    // failed write.
    writeToDevice([&] { mDatabase->writeProfile(deviceRecordOf(*mOwnerUserData)); });
}

void UserDataMng::saveFields(const std::vector<std::string>& keys) {
    ProfileRecord record = deviceRecordOf(*mOwnerUserData);
    // A key that the record lacks is ignored without an error. Asking for "gold" alone leaves a
    // record of that one field, without the date.
    std::erase_if(record, [&](const auto& field) { return std::ranges::find(keys, field.first) == keys.end(); });
    writeToDevice([&] { mDatabase->writeProfile(record); });
}

// Runs the write before returning, so callbacks may capture locals by reference. The caller is not
// told of a failure, and the profile in memory keeps its change.
void UserDataMng::writeToDevice(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& error) {
        reportUncaughtError(error);
        showMessage("TID_PROFILE_NOT_SAVED");
    }
}

void UserDataMng::updateLevelCompleted(const std::string& levelSku, int score, const std::string& timestamp) {
    writeToDevice([&] { mDatabase->addLevelScore(levelSku, score, timestamp); });
}

int UserDataMng::getTopScoreByLevelSkuFromOfflineDB(const std::string& levelSku) const {
    return mDatabase->getTopScore(levelSku);
}

int UserDataMng::getTopScoreByLevelSku(const std::string& levelSku, const Callback<int>& onScore) {
    const int score = getTopScoreByLevelSkuFromOfflineDB(levelSku);
    onScore(score);
    return score;
}

void UserDataMng::updateLifeSent(std::string_view extIds) {
    writeToDevice([&] { recordFriends(*mDatabase, LivesTable::Sent, extIds); });
}

void UserDataMng::updateLifeRequested(std::string_view extIds) {
    writeToDevice([&] { recordFriends(*mDatabase, LivesTable::Requested, extIds); });
}

std::set<std::string> UserDataMng::getExtIdsThatReceivedLives() {
    const auto ids = recentFriends(*mDatabase, LivesTable::Sent);
    // The set merges repeats, so a friend who was sent several lives appears once.
    return {ids.begin(), ids.end()};
}

std::string UserDataMng::getExtIdsThatReceivedLivesRequests() {
    return join(recentFriends(*mDatabase, LivesTable::Requested), ",");
}

// Free slots count as bought. With 2 free and 1 purchased, index 2 gives 0 < 1 and is open, while
// index 3 gives 1 < 1 and is not.
bool UserDataMng::isDeckBought(int deckIndex) const {
    return deckIndex - Config::getConfig()->getDefaultAvailableDecksAmount() <
           mOwnerUserData->getDecksPurchasedAmount();
}

void UserDataMng::userPurchasedDeck(int deckIndex, bool announce) {
    const int freeSlots = Config::getConfig()->getDefaultAvailableDecksAmount();
    const int extraSlots = mOwnerUserData->getDecksPurchasedAmount();
    // With every slot open, nothing is changed, announced or saved.
    if (extraSlots >= Config::getConfig()->getMaxDecksAmount() - freeSlots) return;

    // The maximum keeps a lower index from taking slots away. With 2 free and 1 extra, index 4
    // raises the extras to 3, while index 1 leaves them at 1.
    mOwnerUserData->setDecksPurchasedAmount(deckIndex == -1 ? extraSlots + 1
                                                            : std::max(extraSlots, deckIndex + 1 - freeSlots));
    if (announce) showMessage("TID_DECKBUILDER_DECK_EXTRA");
    updateDecksPurchasedAmount();
}

void UserDataMng::userPurchasedBoost(std::string_view boostSku, int amount) {
    mOwnerUserData->addBoostToCatalog(boostSku, amount);
    showMessage("TID_SHOP_BOOST_SUCCESS");
    updateBoosts();
}

bool UserDataMng::checkIfCardIsNewCard(std::string_view cardSku) const {
    return DictionaryUtils::getCardAmount(mOwnerUserData->getNewCardsCollection(), cardSku) > 0;
}

}  // namespace brackmoor
