// How a battle begins and how it ends.

#include "game/model/battle/BattleEngine.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/battle/ConversationsMng.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/controller/battle/TutorialMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/model/battle/ai/AIBattleEngine.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/boosts/Boost.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "platform/core/Error.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

// The pace of the boosts that open a battle: a pause before the first and after the last, and each one's own time.
constexpr double OPENING_PAUSE_SECONDS = 0.5;
constexpr double PRE_BOOST_SECONDS = 1;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

}  // namespace

BattleEngine::BattleEngine(const Ref<KDBattleScreen>& screen, bool online)
    : mBattleScreen(screen), mIsOnlineMatch(online) {}

// The virtual setup steps run here because a constructor would not reach a derived class's
// overrides. The level comes before the sides, which are made with its sku, and the computer comes
// last, as it is handed an engine that already has both.
void BattleEngine::init() {
    mIsOwnerTurn = mOwnerMovesFirst = getOwnerMovesFirst();
    mPlayersStateId = mOwnerMovesFirst ? STATE_OWNER_BEGIN_BATTLE : STATE_OPPONENT_BEGIN_BATTLE;
    setupLevel();
    setupUserInfos();
    if (isPvPMatch()) return;
    mAIEngine = make<AIBattleEngine>();
    mAIEngine->setupAI(this);
}

void BattleEngine::setupLevel() {
    // A campaign battle takes the level named in the battle data and, if none is named, the one
    // that the owner has reached.
    std::string sku = isPvPMatch() ? PVP_LEVEL_SKU : Root::smBattleData.levelSku;
    if (sku.empty()) sku = owner()->getCurrentLevelSku();
    mLevelDef = InstanceMng::getLevelsDefMng()->getDefBySku(sku);
}

void BattleEngine::setupUserInfos() {
    const std::string sku = mLevelDef ? mLevelDef->getSku() : "";
    setSides(make<UserBattleInfo>(true, sku), make<UserBattleInfo>(false, sku));
}

void BattleEngine::setSides(const Ref<UserBattleInfo>& owner, const Ref<UserBattleInfo>& opponent) {
    mOwnerBattleInfo = owner;
    mOpponentBattleInfo = opponent;
    // Both members must be set by now, since the catalogue is built from them.
    for (const auto& side : getUserBattleInfoCatalog()) side->setBattleEngine(this);
}

Sides BattleEngine::getUserBattleInfoCatalog() const {
    // One test is enough, because `setSides` sets the two sides together and `reset` clears them
    // together.
    if (!mOwnerBattleInfo) return {};
    return {mOwnerBattleInfo, mOpponentBattleInfo};
}

Cards BattleEngine::getAllFightCards() const {
    Cards cards;
    for (const auto& side : getUserBattleInfoCatalog()) {
        for (const auto& [id, card] : side->getFightCards()) cards.push_back(card);
    }
    return cards;
}

bool BattleEngine::hasToShowUpgradeCost() const {
    return mLevelDef && mLevelDef->isUpgradeAllowed();
}

void BattleEngine::startBattle() {
    if (!mOwnerBattleInfo || !mOpponentBattleInfo)
        fail("[startBattle] - The owner or the opponent battle info is NULL!");
    // Leaves before a life is spent or the interface is made.
    if (!mLevelDef) return;

    if (!isPvPMatch()) {
        if (Config::getConfig()->getTutorialON()) InstanceMng::getTutorialMng()->unload();
        InstanceMng::getConversationsMng()->unload();
        owner()->playerLostLive();
        InstanceMng::getScoreMng()->startTracking(mLevelDef);
    }
    InstanceMng::getTargetMng()->levelStart();
    mBattleScreen->createUI();
    // A match between players begins its first turn at once. A campaign battle gets there through
    // `checkPreBoosts`, which schedules that same call after the boosts.
    isPvPMatch() ? notifyPlayerTurnDone() : checkPreBoosts();
}

void BattleEngine::checkPreBoosts() {
    double time = 0;
    // The loop works on a copy, because `removePreBoost` changes the profile's own list on the
    // way.
    for (const auto chosen = owner()->getPreBoosts(); const std::string& sku : chosen) {
        const auto def = InstanceMng::getBoostsDefMng()->getDefBySku(sku);
        const auto boost = def ? InstanceMng::getBoostsMng()->getBoost(def) : nullptr;
        // A boost that cannot be found takes no time and stays in the profile.
        if (!boost) continue;

        // The first boost waits only for the opening pause, a later one for its own wait time.
        // With two boosts and a wait time of 2, they run at 0.5 and at 0.5 + 1 + 2 = 3.5 seconds,
        // and the turn begins at 3.5 + 1 + 0.5 = 5. Without boosts it begins at 0.5.
        time += time == 0 ? OPENING_PAUSE_SECONDS : boost->getWaitTime();
        delayedCall(time, boost, &Boost::execute);
        // Taken out of the profile when it is scheduled, not when it runs.
        owner()->removePreBoost(sku);
        time += PRE_BOOST_SECONDS;
    }
    time += OPENING_PAUSE_SECONDS;
    delayedCall(time, this, &BattleEngine::notifyPlayerTurnDone);
    delayedCall(time, mBattleScreen, &KDBattleScreen::refreshBoostsPanelAmounts);
}

void BattleEngine::checkIfBattleOver(bool advance) {
    // A battle is decided once; later checks return here, as do those that come after the screen
    // has gone.
    if (mBattleStateId == BATTLE_STATE_BATTLE_OVER || !mBattleScreen) return;

    const bool ownerAlive = mOwnerBattleInfo->isAlive();
    const bool opponentAlive = mOpponentBattleInfo->isAlive();
    if (ownerAlive && opponentAlive && InstanceMng::getTargetMng()->canPlayerKeepPlaying()) {
        if (advance) changePlayersState();
        return;
    }

    // Set before `changePlayersState` below, which then runs the end of the battle in place of the
    // next step. With both sides alive but no more play allowed, neither branch that follows
    // applies.
    mBattleStateId = BATTLE_STATE_BATTLE_OVER;
    if (!ownerAlive) {
        mOwnerBattleInfo->setHP(0);
    } else if (!opponentAlive) {
        mOpponentBattleInfo->setHP(0);
        mBattleScreen->updateObjectivesProgress();
    }
    // A turn that ends the battle before its attack must still reach the other player.
    if (mIsOnlineMatch) PvPConnectionMng::packageSaveObjForSending();
    changePlayersState();
}

void BattleEngine::onBattleOverCommonOps() {
    mBattleOver = true;
    SoundManager::getInstance().stopAll(/*skipEffects=*/true);
    Tweens::finishAll();
    enableAttackButton(false);
    if (mBattleScreen) mBattleScreen->enableBoostsPanel(false);
}

// A win outranks a loss if both flags are set.
void BattleEngine::onBattleOver(bool won, bool lost, bool /*desynchronized*/) {
    onBattleOverCommonOps();
    if (won) return onWon();
    if (lost) return onLostForGood();
    settleOutcome();
}

void BattleEngine::settleOutcome() {
    const bool objectivesMet = InstanceMng::getTargetMng()->playerWon();
    // Meeting the objectives is not enough: an owner who died meeting them falls through to
    // `onLevelFailed`.
    if (objectivesMet && mOwnerBattleInfo->isAlive()) return onWon();

    // No boost brings back an enemy who was wanted alive.
    const bool killedInError = !mOpponentBattleInfo->isAlive() && !mLevelDef->getObjectiveCompleteOnEnemyKilled();
    if (!objectivesMet && killedInError) return onLostForGood();
    owner()->onLevelFailed(*mLevelDef);
}

void BattleEngine::onWon() {
    // The level counts as completed only in `onCardsSwept`, which the screen calls back, so the
    // profile is not touched before then.
    mBattleScreen->performCardsLeavingFX(Config::getConfig()->getDefaultDeathAnimDuration(),
                                         {this, &BattleEngine::onCardsSwept});
}

void BattleEngine::onCardsSwept() {
    owner()->onLevelCompleted(*mLevelDef, getCurrentTurnId(), InstanceMng::getScoreMng()->calculateFinalScore(true));
}

void BattleEngine::onLostForGood() {
    SoundManager::getInstance().playOutcomeMusic(Constants::SOUND_DEFEAT);
    InstanceMng::getPopupMng()->openLevelFailedPopup(mLevelDef, getCurrentTurnId());
}

void BattleEngine::onUsePostBoostUsedOnBattleOver() {
    const auto boost = owner()->getPostBoost();
    if (!boost) fail("[onUsePostBoostUsedOnBattleOver] - No post boost found");

    // The battle is marked as running again and the cards are landed before the input is unlocked.
    // The boost comes last and so acts on a board that has been put in order.
    mBattleOver = false;
    checkCardsKilledInCombat(/*all=*/true);
    // The end of the battle dropped the calls that would have unlocked the board after the fatal order, and taken the
    // dead away. Their kills are counted already.
    resetUILock();
    mBattleScreen->setEnemyActionBeingTriggered(nullptr);
    for (const auto& card : getAllFightCards()) {
        // Schedules the departure of the dead afresh, since the earlier calls were dropped with
        // the rest.
        if (!card->isAlive()) as<KDUnit>(card)->scheduleDefeat();
    }
    boost->execute();
}

void BattleEngine::reset(bool keepSides) {
    // Pending calls go first, so that none of them can run into an engine that is half cleared.
    Timers::clear(mHandLoadRetry);
    Tweens::killDelayedCallsOf(*this);
    mBattleStateId = BATTLE_STATE_NONE;
    mPlayersStateId = STATE_OWNER_BEGIN_BATTLE;
    mNextStep = 0;
    mCurrentTurnId = -1;
    mIsOwnerTurn = mOwnerMovesFirst = true;
    mBattleOver = false;
    mWaitingForBannerAnimToIncreaseState = false;
    // From here on `checkIfBattleOver` returns at once, although the battle state no longer says
    // that the battle is over.
    mBattleScreen.reset();
    mLevelDef = nullptr;
    mAbilityWaitingForTarget.reset();
    mAbilityLockedUI = false;
    mActionUpgradeCostSelected = NONE;
    mTurnsWithoutTakingDamage = 0;
    mExtraTurnsBought = 0;
    mOwnerCardsCount = 0;
    mNextHand.clear();
    mNextHandDealTopCards = false;
    mNextHandIncreasesRank = NONE;
    mBoostWaitingForResources.reset();
    mBoostersUsed.clear();
    // The member is already null while the computer unloads, so nothing called from there can
    // reach it through the engine.
    if (const auto computer = std::exchange(mAIEngine, nullptr)) computer->unload();

    if (!keepSides) {
        // Must come before the two sides are let go below, after which the catalogue is empty and
        // there would be nothing to unload.
        for (const auto& side : getUserBattleInfoCatalog()) side->unload();
    }
    mOwnerBattleInfo.reset();
    mOpponentBattleInfo.reset();
    InstanceMng::getApplication()->stopShake();
}

}  // namespace brackmoor
