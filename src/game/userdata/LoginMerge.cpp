/*
 * Builds a fresh owner from the backend's JSON profile and the device's own, one group of values
 * at a time, and can also bring later changes of the account into an existing owner. makeOwner
 * runs the group merges first, each of which sets its values on the new owner; then at most one
 * closing step works on top of them. That step either replays the account's changes over the
 * device's cards, gold and exp through takeInChanges, or pays for levels won offline, so it has to
 * come last. The text, list and number helpers read the backend alone, while the device's values
 * come straight from mLocal.
 */
#include "game/userdata/LoginMerge.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/controller/server/JsonFields.h"
#include "game/userdata/UserData.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

/// A stored number that says: there is no value.
constexpr int UNSET = -1;

int numberOfLevel(const std::string& sku) {
    return LevelDefMng::getLevelIndexByLevelSku(sku);
}

int mapIndexOf(const std::string& sku) {
    return InstanceMng::getMapsDefMng()->getMapIndexByLevelIndex(numberOfLevel(sku));
}

// Takes the first candidate within 0 to TUTORIAL_DECK_INDEX, both included, and deck 0 when
// neither fits: a preferred -1 with 2 as the other gives 2.
int firstDeckIndex(int preferred, int otherwise) {
    for (const int index : {preferred, otherwise}) {
        if (index >= 0 && index <= UserData::TUTORIAL_DECK_INDEX) return index;
    }
    return 0;
}

CardCatalog catalogOf(const nlohmann::json& profile) {
    CardCatalog catalog;
    DictionaryUtils::addCards(split(JsonFields::textOf(profile, "collection"), ','), catalog,
                              DictionaryUtils::UNCAPPED);
    return catalog;
}

// A card missing from the catalog counts as 0, so takeInChanges sees a card new to the account as
// gained in full, and one gone from it as lost in full.
int countIn(const CardCatalog& catalog, const std::string& sku) {
    const auto found = catalog.find(sku);
    return found == catalog.end() ? 0 : found->second;
}

/// The comic of a map that is still locked is marked unread again when the map opens.
void markComicsReadUpToFrontier(UserData& owner) {
    if (numberOfLevel(owner.getCurrentLevelSku()) <= 1) return;
    for (int index = 1; index <= owner.getCurrentMapIndex(); ++index) {
        if (const auto map = InstanceMng::getMapsDefMng()->getMapDefByIndex(index)) {
            owner.addComicRead(map->getSku(), false);
        }
    }
}

}  // namespace

// The delivered profile is dropped here for anyone but the same user, so makeOwner needs to test
// only the pointer.
LoginMerge::LoginMerge(const nlohmann::json& backend, const UserData& local, Local whose,
                       const nlohmann::json* delivered)
    : mBackend(backend), mLocal(local), mWhose(whose), mDelivered(whose == Local::SameUser ? delivered : nullptr) {}

void LoginMerge::takeInChanges(UserData& owner, const nlohmann::json& before, const nlohmann::json& now) {
    takeInCampaign(owner, now);
    const auto changeOf = [&](std::string_view key) {
        return JsonFields::intOf(now, key) - JsonFields::intOf(before, key);
    };
    // Only the difference is applied, which keeps what the owner earned meanwhile: with 100
    // before, 130 now and 80 held, the owner ends with 110. A loss greater than what is held stops
    // at 0.
    owner.setGold(std::max(owner.getGold() + changeOf("gold"), 0));
    owner.setExp(std::max(owner.getExp() + changeOf("exp"), 0));

    CardCatalog cards = owner.getCardCollection();
    const CardCatalog had = catalogOf(before), has = catalogOf(now);
    // Two passes are needed, since a card may be in only one of the catalogs: this one finds cards
    // whose count grew or that are new, the next those whose count fell or that are gone. A card
    // that went from 2 to 5 adds 3; one with an equal count is left alone in both.
    for (const auto& [sku, count] : has) {
        if (const int added = count - countIn(had, sku); added > 0)
            DictionaryUtils::addCardSkuToCatalogs(sku, added, cards);
    }
    for (const auto& [sku, count] : had) {
        if (const int taken = count - countIn(has, sku); taken > 0) {
            DictionaryUtils::removeCardSkuFromCatalogs(sku, taken, cards);
        }
    }
    owner.replaceCardCollection(std::move(cards));
}

// The maps open only ever further, and a wait belongs to the map that the frontier stands on: where the other device
// moved the frontier onto a map of its own, its wait is that map's; where both stand on the same map, a wait that one
// of them began is kept. The comics of the maps reached there count as read, as at a login.
void LoginMerge::takeInCampaign(UserData& owner, const nlohmann::json& now) {
    // Map and level are noted before the frontier moves, because the choice of the wait below
    // compares against where the owner stood.
    const int mapBefore = owner.getCurrentMapIndex();
    const std::string levelBefore = owner.getCurrentLevelSku();
    owner.setCurrentLevelSku(furtherLevel(levelBefore, levelOf(now)));
    if (owner.getCurrentLevelSku() != levelBefore) markComicsReadUpToFrontier(owner);
    const int theirMap = mapIndexOf(levelOf(now));
    owner.setHighestMapUnlockedIndex(
        std::max(owner.getHighestMapUnlockedIndex(), JsonFields::intOf(now, "highestMapUnlockedIndex")), false);

    const auto theirWait = std::max<std::int64_t>(JsonFields::timeOf(now, "finishedLastCampaignTimeMs"), 0);
    std::int64_t wait = owner.getFinishedLastCampaignTimestamp();
    // Asked only after the merged frontier and opened maps are set. If the owner's map changed,
    // the other device's wait replaces even a running one; on an unchanged map it only fills a
    // wait of 0, and only if the other device stands on that map too. So on a shared map a wait of
    // 7000 stays, whatever theirs is.
    if (!owner.isWaitingForMapToUnlock()) {
        wait = 0;
    } else if (owner.getCurrentMapIndex() != mapBefore || (wait == 0 && theirMap == mapBefore)) {
        wait = theirWait;
    }
    owner.setFinishedLastcampaignTimestamp(wait, false);
}

// The first level goes in as the first argument, so a stored sku that does not rank above it, an
// empty one included, yields the first level.
std::string LoginMerge::levelOf(const nlohmann::json& profile) {
    return furtherLevel(UserData::FIRST_LEVEL_SKU, JsonFields::textOf(profile, "currentLevelSku"));
}

// On a tie the first argument wins, so callers pass the value to keep as the first.
std::string LoginMerge::furtherLevel(const std::string& first, const std::string& second) {
    return numberOfLevel(second) > numberOfLevel(first) ? second : first;
}

Ref<UserData> LoginMerge::makeOwner() const {
    auto owner = make<UserData>();
    mergeCampaign(*owner);
    mergeCards(*owner);
    mergeDeckChoices(*owner);
    mergeStanding(*owner);
    mergeSettings(*owner);
    mergeSupplies(*owner);
    // Exclusive branches: the device's gold and cards already include the pay for levels won
    // offline, and running both would pay twice. A different user gets neither.
    if (mDelivered) {
        layUndeliveredOnTop(*owner);
    } else if (mWhose != Local::DifferentUser) {
        payLevelsWonOffline(*owner);
    }
    owner->setIsOwner(true);
    return owner;
}

void LoginMerge::mergeCampaign(UserData& owner) const {
    if (localRules(Config::smOfflineLevelRules)) {
        owner.setCurrentLevelSku(mLocal.getCurrentLevelSku());
    } else if (mWhose == Local::DifferentUser) {
        owner.setCurrentLevelSku(levelOf(mBackend));
    } else {
        // Reached by the same user and by one whose file was unreadable; a blank local profile
        // cannot pull the account's frontier back, as the further level wins.
        owner.setCurrentLevelSku(furtherLevel(levelOf(mBackend), mLocal.getCurrentLevelSku()));
    }
    owner.setHighestMapUnlockedIndex(number("highestMapUnlockedIndex"), false);
    const auto waitStart = JsonFields::timeOf(mBackend, "finishedLastCampaignTimeMs");
    owner.setFinishedLastcampaignTimestamp(std::max<std::int64_t>(waitStart, 0), false);
    markComicsReadUpToFrontier(owner);

    owner.setDailyRewardTimeMS(JsonFields::timeOf(mBackend, "dailyRewardTimeMS"));
    owner.setLastDailyRewardClaimedIndex(number("lastDailyRewardClaimedIndex"));
}

void LoginMerge::mergeCards(UserData& owner) const {
    const bool local = localRules(Config::smOfflineCardCatalogsRules);
    owner.setCardCollection(local ? mLocal.getCardCollectionArr() : list("collection"));
    for (int index = 0; index <= UserData::TUTORIAL_DECK_INDEX; ++index) {
        owner.setDeck(local ? mLocal.getDeckArr(index) : list(UserData::getDeckKey(index)), index);
    }
    owner.setNewCardsCollection(list("newCardsCollection"));
}

void LoginMerge::mergeDeckChoices(UserData& owner) const {
    const auto chosen = [this](std::string_view key, int localIndex) {
        // The device's choice is also the fallback when the backend's index is out of range; under
        // the debugging switch it is both candidates.
        return firstDeckIndex(localRules(Config::smOfflineCardCatalogsRules) ? localIndex : number(key), localIndex);
    };
    owner.setSelectedDeckIndex(chosen("selectedDeckIndex", mLocal.getSelectedDeckIndex()));
    owner.setSelectedDeckIndexPvP(chosen("selectedDeckIndexPvP", mLocal.getSelectedDeckIndexPvP()));
    text("deckNames").empty() ? owner.setDefaultDeckNames() : owner.setDeckNames(list("deckNames"));
    owner.setDecksPurchasedAmount(std::max(number("decksPurchasedAmount"), 0));
}

void LoginMerge::mergeStanding(UserData& owner) const {
    const bool local = localRules(Config::smOfflineMiscDataRules);
    owner.setGold(local ? mLocal.getGold() : number("gold"));
    owner.setExp(local ? mLocal.getExp() : number("exp"));
    // A rating of 0 is not written, which leaves the new owner with the one it was made with.
    if (const int elo = local ? mLocal.getElo() : number("elo"); elo != 0) owner.setElo(elo);
    owner.setMatchesLost(number("matchesLost"));
    owner.setMatchesWon(number("matchesWon"));
    owner.setMatchesPlayed(number("matchesPlayed"));
}

void LoginMerge::mergeSettings(UserData& owner) const {
    owner.setName(text("playerName"));
    owner.flagsRead(localRules(Config::smOfflineCardCatalogsRules) ? mLocal.flagsToString() : text("flags"));
    // Must follow flagsRead, so that the flags read there cannot undo it. It works one way:
    // posting turned off on the device stays off, but posting turned on there does not override
    // the account.
    if (!mLocal.flagsIsFBPostingOn()) owner.setFBPostingOn(false);

    const bool sameUser = mWhose == Local::SameUser;
    // The device's portraits serve only where the account lists none and the user is the same.
    const bool localPortraits = sameUser && text("availablePortraits").empty();
    owner.setAvailablePortraits(localPortraits ? split(mLocal.getAvailablePortraitsToString(), ',')
                                               : list("availablePortraits"));
    const std::string portrait = sameUser ? mLocal.getCurrentPortraitSku() : text("currentPortraitSku");
    if (!portrait.empty()) owner.setCurrentPortraitSku(portrait);
}

void LoginMerge::mergeSupplies(UserData& owner) const {
    const bool sameUser = mWhose == Local::SameUser;
    if (sameUser) owner.setBoostsCatalog(split(mLocal.getBoostsToString(), ','));
    // For a different user neither line runs, and the owner keeps the boosts it was made with.
    if (mWhose == Local::Unreadable) owner.setBoostsCatalog(list("boosts"));

    if (const int lives = sameUser ? mLocal.getLives() : number("lives"); lives != UNSET) owner.setLives(lives);
    const auto lostAt = sameUser ? mLocal.getLostLifeTimeMS() : JsonFields::timeOf(mBackend, "lostLiveTimeMS");
    if (lostAt != UNSET) owner.setLostLifeTimeMS(lostAt);
}

// A departure from taking the account's cards, gold and exp as they are: those that the device won or spent and the
// server has not got, when the game was closed before it could deliver them, would be lost. Levels won meanwhile are
// among them, and so pay nothing more.
void LoginMerge::layUndeliveredOnTop(UserData& owner) const {
    // Starts from the device's totals, not the merged ones, then adds what the account changed
    // since the last delivery. With 100 delivered, 150 on the device and 120 on the account, the
    // owner gets 150 + 20 = 170.
    owner.setGold(mLocal.getGold());
    owner.setExp(mLocal.getExp());
    owner.replaceCardCollection(mLocal.getCardCollection());
    takeInChanges(owner, *mDelivered, mBackend);
}

void LoginMerge::payLevelsWonOffline(UserData& owner) const {
    const std::string first = levelOf(mBackend);
    if (numberOfLevel(mLocal.getCurrentLevelSku()) <= numberOfLevel(first)) return;

    // The device's current level is its frontier and not yet won, so the paid range ends one
    // before it: an account at level 5 and a device at level 8 give a range from 5 to 7.
    const std::string last = LevelDefMng::getPreviousLevelSku(mLocal.getCurrentLevelSku());
    const auto rewards = InstanceMng::getRewardsDefMng();
    // Where a switch has handed a group to the device, its values already include these rewards,
    // so that group is not paid again.
    if (!localRules(Config::smOfflineCardCatalogsRules)) {
        owner.setCardCollection(rewards->getRewardedCardsForLevelRanks(first, last));
    }
    if (!localRules(Config::smOfflineMiscDataRules)) owner.addGold(rewards->getRewardedGoldForLevelRanks(first, last));
}

std::string LoginMerge::text(std::string_view key) const {
    return JsonFields::textOf(mBackend, key);
}

std::vector<std::string> LoginMerge::list(std::string_view key) const {
    return split(text(key), ',');
}

int LoginMerge::number(std::string_view key) const {
    return JsonFields::intOf(mBackend, key);
}

}  // namespace brackmoor
