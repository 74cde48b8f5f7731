// What moves a player forward in UserData: the campaign, lives and the PvP rating.

#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/rules/RanksDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/utils/TimerUtil.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

// With ratings of 0 or more, K times the gap between result and expected share is all that a match
// can move a rating, so K is the most it can gain or lose.
constexpr double TUTORIAL_MESSAGE_DELAY_SECONDS = 1.5;

// A rating moves fast while the player is new, and slowly among masters.
constexpr int NEWCOMER_MATCHES = 31;
constexpr int MASTER_ELO = 2400;
constexpr int NEWCOMER_K_FACTOR = 30;
constexpr int REGULAR_K_FACTOR = 15;
constexpr int MASTER_K_FACTOR = 10;

Ref<UserDataMng> manager() {
    return InstanceMng::getUserDataMng();
}

int mapIndexOf(std::string_view levelSku) {
    return InstanceMng::getMapsDefMng()->getMapIndexByLevelIndex(LevelDefMng::getLevelIndexByLevelSku(levelSku));
}

// The last playable level ends its map even when a further level is defined; otherwise the next
// index must open a map. `next` is null when no level has that index.
bool endsMap(const LevelDef& level) {
    const auto levels = InstanceMng::getLevelsDefMng();
    const auto next = levels->getLevelDefByLevelIndex(level.getLevelIndex() + 1);
    return levels->isLastPlayableLevel(level) ||
           (next && InstanceMng::getMapsDefMng()->isFirstLevelOfMap(next->getLevelIndex()));
}

bool endsTutorial(const LevelDef& level) {
    const auto next = InstanceMng::getLevelsDefMng()->getLevelDefByLevelIndex(level.getLevelIndex() + 1);
    return level.isTutorialLevel() && next && !next->isTutorialLevel();
}

void announceTutorialCompleted() {
    delayedCall(TUTORIAL_MESSAGE_DELAY_SECONDS,
                [] { InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_TUTORIAL_COMPLETED")); });
    KDTracker::trackEvent(KDTracker::CATEGORY_TUTORIAL, KDTracker::ACTION_COMPLETED);
}

/// A promotion comes first; its popup leads on to the results.
void openResults(const LevelDef& level, int turn, bool firstWin, bool promoted) {
    if (promoted) return InstanceMng::getPopupMng()->openRankPromotePopup(level);
    InstanceMng::getPopupMng()->openLevelCompletedPopup(level, turn, firstWin);
}

void trackWin(const LevelDef& level, DefRef<RewardDef> reward) {
    using namespace KDTracker;
    trackEvent(CATEGORY_LEVELS, ACTION_COMPLETED, level.getSku());
    trackMiscAction(CATEGORY_LEVELS, ACTION_COMPLETED,
                    {{"gold", std::to_string(reward ? std::max(reward->getGold(), 0) : 0)},
                     {"cardsRewarded", reward ? join(reward->getCardsArr(), ",") : ""},
                     {"packRewarded", reward ? reward->getPackSku() : ""}});
}

}  // namespace

// The rank follows the frontier, looked up by the index of the new level. Where no rank is found,
// the earlier one stays. Assigning mCurrentLevelSku directly would leave the rank behind.
void UserData::setCurrentLevelSku(std::string sku) {
    mCurrentLevelSku = std::move(sku);
    const int level = LevelDefMng::getLevelIndexByLevelSku(mCurrentLevelSku);
    if (const auto rank = InstanceMng::getRanksDefMng()->getDefByCurrentLevel(level)) mRankIndex = rank->getIndex();
}

DefRef<RankDef> UserData::getRankDef() const {
    return InstanceMng::getRanksDefMng()->getDefByIndex(mRankIndex);
}

// True for a level at or past the frontier, that is, one still to be won: with the frontier at
// index 5, level 5 gives true and level 4 false. A null level, or a frontier sku without a
// definition, gives false, which onLevelCompleted treats as a replay.
bool UserData::isLevelCompleted(DefRef<LevelDef> level) const {
    const auto frontier = InstanceMng::getLevelsDefMng()->getDefBySku(mCurrentLevelSku);
    return level && frontier && level->getLevelIndex() >= frontier->getLevelIndex();
}

// `firstWin` and `rankBefore` must be read before advanceFrontier moves the frontier and perhaps
// the rank; read later, a first win could pass for a replay and a promotion would go unseen. A
// replay still gains a life and reports its score, but brings no reward.
void UserData::onLevelCompleted(const LevelDef& level, int turn, int finalScore) {
    const bool firstWin = isLevelCompleted(level);
    const auto reward = firstWin ? InstanceMng::getRewardsDefMng()->getRewardDefByLevel(level.getSku()) : nullptr;
    const int rankBefore = mRankIndex;

    // The win is on disk before anything is shown, so that nothing that goes wrong later can cost it.
    playerGainLife(1, false);
    if (reward) grantReward(*reward);
    if (firstWin) advanceFrontier();
    if (firstWin && endsMap(level)) updateFinishedLastCampaignTimestamp();
    // Comes after the life, the reward and the frontier so that one save holds them all; the life
    // above was gained without a write of its own.
    manager()->persistenceSaveData();
    manager()->updateLevelCompleted(level.getSku(), finalScore, Date::now().toString());

    SoundManager::getInstance().playOutcomeMusic(Constants::SOUND_VICTORY);
    if (const auto social = InstanceMng::getFacebookPlugin(); social->isSessionOpen())
        social->frictionlessShareLevelCompleted(level);
    if (reward && endsTutorial(level)) announceTutorialCompleted();
    openResults(level, turn, firstWin, mRankIndex > rankBefore);
    trackWin(level, reward);
}

void UserData::onLevelFailed(const LevelDef& level) {
    using namespace KDTracker;
    InstanceMng::getPopupMng()->openPostBoostPopup();
    SoundManager::getInstance().playOutcomeMusic(Constants::SOUND_DEFEAT);
    trackEvent(CATEGORY_LEVELS, ACTION_FAILED, level.getSku());
    trackMiscAction(CATEGORY_LEVELS, ACTION_FAILED, {{"level", level.getSku()}});
}

// Negative gold or experience is raised to 0, so a reward never takes anything away. Cards of the
// reward and of its pack are treated alike: each goes to the collection and to the new cards.
void UserData::grantReward(const RewardDef& reward) {
    addGold(std::max(reward.getGold(), 0));
    addExp(std::max(reward.getExp(), 0));
    for (const CardList& cards : {reward.getCardsArr(), reward.getPackCardsArr()}) {
        for (const auto& entry : cards) {
            addCardToCollection(entry);
            addCardToNewCardsCollection(entry);
        }
    }
}

// Moves the frontier and opens the results as a win does, but grants no reward or life and asks
// for no save.
void UserData::increaseCurrentLevelSku(const LevelDef& level, int turn) {
    const bool firstWin = isLevelCompleted(level);
    const int rankBefore = mRankIndex;
    if (firstWin) advanceFrontier();
    openResults(level, turn, firstWin, mRankIndex > rankBefore);
}

// Steps on from the frontier, not from the level just won: a win at index 7 with the frontier at 5
// moves it to what follows 5.
void UserData::advanceFrontier() {
    setCurrentLevelSku(LevelDefMng::getNextLevelSku(mCurrentLevelSku));
    KDDebug::debugTrace("Current level: " + mCurrentLevelSku);
}

int UserData::getCurrentMapIndex() const {
    return mapIndexOf(mCurrentLevelSku);
}

int UserData::getLastLevelPlayedMapIndex() const {
    return mLastLevelPlayed.empty() ? -1 : mapIndexOf(mLastLevelPlayed);
}

void UserData::setHighestMapUnlockedIndex(int mapIndex, bool persist) {
    mHighestMapsUnlockedIndex = mapIndex;
    if (persist) manager()->updateHighestMapUnlockedIndex();
}

void UserData::setFinishedLastcampaignTimestamp(std::int64_t serverMs, bool persist) {
    mFinishedLastCampaignTimeMs = serverMs;
    if (persist) manager()->updateFinishedLastCampaignTimestamp();
}

// The time is the server's and arrives through onWaitStartKnown. While the clock is unavailable
// nothing is requested, and the earlier time stays.
void UserData::updateFinishedLastCampaignTimestamp() {
    if (ServerClock::isAvailable()) ServerClock::request({this, &UserData::onWaitStartKnown});
}

void UserData::onWaitStartKnown(const Date& serverTime) {
    setFinishedLastcampaignTimestamp(serverTime.getTime());
}

int UserData::getMaxLives() const {
    return Config::getConfig()->getDefaultLives() + getExtraLifesGainedByBoost();
}

// Owning the boost counts once, however many are held: three of a boost worth 2 still add 2.
int UserData::getExtraLifesGainedByBoost() const {
    const auto boost = InstanceMng::getBoostsDefMng()->getBoostDefByKeyname("PERMANENT_LIVES");
    return boost && getBoostAmount(boost->getSku()) > 0 ? boost->getValue() : 0;
}

void UserData::playerLostLive() {
    if (!Config::smLivesSystemEnabled) return;
    // Only a loss from full lives notes the time. With a maximum of 5, going from 5 to 4 sets it
    // and from 4 to 3 keeps it, so a further loss does not delay the life already growing back.
    if (mLives == getMaxLives()) {
        mLostLiveTimeMS = TimerUtil::currentTimeMillis();
        KDDebug::debugTrace("Lives grow back from " + std::to_string(mLostLiveTimeMS));
    }
    mLives = std::max(mLives - 1, 0);
    manager()->persistenceSaveData();
}

void UserData::playerGainLife(int count, bool persist) {
    if (!Config::smLivesSystemEnabled) return;
    // Stops at the maximum: 3 lives gained at 4 of 5 add only 1. If the maximum has dropped below
    // the lives held, the difference is negative and brings them down to it.
    mLives += std::min(count, getMaxLives() - mLives);
    if (persist) manager()->updateLives();
}

void UserData::setElo(int elo, bool persist) {
    mElo = elo;
    if (persist) manager()->updateElo();
}

int UserData::getEloIfMatchWon(int opponentElo, int baseElo) const {
    return getEloAfterMatch(true, opponentElo, baseElo);
}

int UserData::getEloIfMatchLost(int opponentElo, int baseElo) const {
    return getEloAfterMatch(false, opponentElo, baseElo);
}

// The expected share is the player's part of the sum of both ratings. At 1000 against 1000 with a
// K factor of 15, a win gives 1007.5 and a loss 992.5, cut to 1007 and 992. A `baseElo` of -1
// means the current rating. Nothing is stored here; setElo does that.
int UserData::getEloAfterMatch(bool won, int opponentElo, int baseElo) const {
    const int elo = baseElo == -1 ? mElo : baseElo;
    const double total = static_cast<double>(elo) + opponentElo;
    // Two ratings of 0 would otherwise divide by zero below.
    if (total == 0) return 0;
    const double expectedShare = elo / total;
    return static_cast<int>(elo + getKFactor(elo) * ((won ? 1 : 0) - expectedShare));
}

// Being new outranks the rating: at 31 matches the factor is 30 even for 2400. From 32 on it is 15
// at 2399 and 10 at 2400.
int UserData::getKFactor(int elo) const {
    if (mMatchesPlayed <= NEWCOMER_MATCHES) return NEWCOMER_K_FACTOR;
    return elo < MASTER_ELO ? REGULAR_K_FACTOR : MASTER_K_FACTOR;
}

void UserData::increaseMatchesPlayed(bool persist) {
    ++mMatchesPlayed;
    if (persist) manager()->updateMatchesPlayed();
}

void UserData::increaseMatchesWon() {
    ++mMatchesWon;
    manager()->updateMatchesWon();
}

void UserData::increaseMatchesLost(bool persist) {
    ++mMatchesLost;
    if (persist) manager()->updateMatchesLost();
}

// Stops at 0, so taking back a loss that was never counted leaves no negative count.
void UserData::decreaseMatchesLost(bool persist) {
    mMatchesLost = std::max(mMatchesLost - 1, 0);
    if (persist) manager()->updateMatchesLost();
}

}  // namespace brackmoor
