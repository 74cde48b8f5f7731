#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "game/model/battle/BattleCatalogs.h"
#include "game/model/battle/BattleStates.h"
#include "game/model/rules/DefRef.h"
#include "platform/core/Callback.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

class AIBattleEngine;
class Ability;
class Boost;
class KDBattleScreen;
class KDUnit;
class LevelDef;

/// Runs one battle between the owner of the device and an opponent, on the screen that it is given.
///
/// Nothing moves by itself. Each step of a turn sees to it that exactly one thing calls `changePlayersState` once the
/// step is done: a delayed call, the screen, the attack button or the computer. A step with nothing to do moves on
/// before it returns.
class BattleEngine : public Object, public BattleStates {
public:
    using Hand = std::vector<std::string>;

    static constexpr const char* PVP_LEVEL_SKU = "level_pvp";
    /// No free promotion is pending, or no order level is chosen.
    static constexpr int NONE = -1;

    /// Once made, the engine has its level and both sides, and waits for `startBattle`.
    explicit BattleEngine(const Ref<KDBattleScreen>& screen, bool online = false);

    // Start and end

    /// A campaign battle costs a life and begins with the chosen boosts.
    virtual void startBattle();

    /// Lets go of the screen and the sides; an engine is not used again. `keepSides` leaves their views on the screen.
    void reset(bool keepSides);

    /// Ends the battle if a side is dead or the turns have run out. Otherwise moves on, if `advance` is set.
    void checkIfBattleOver(bool advance = true);

    /// Without a flag the objectives decide the outcome.
    virtual void onBattleOver(bool won = false, bool lost = false, bool desynchronized = false);
    /// Stops the music, drops every delayed call in the game and finishes every tween.
    virtual void onBattleOverCommonOps();
    bool isBattleOver() const { return mBattleOver; }

    /// Takes up a lost battle again, with the boost that the owner's profile holds.
    void onUsePostBoostUsedOnBattleOver();

    // Who and where

    virtual bool isPvPMatch() const { return false; }
    bool isOnlineMatch() const { return mIsOnlineMatch; }
    bool isSharedDeviceMatch() const { return isPvPMatch() && !mIsOnlineMatch; }
    /// Whether the side to move is a person at this device.
    bool isLocalTurn() const { return mIsOwnerTurn || isSharedDeviceMatch(); }
    Ref<KDBattleScreen> getBattleScreen() const { return mBattleScreen; }
    DefRef<LevelDef> getLevelDef() const { return mLevelDef; }
    bool hasToShowUpgradeCost() const;

    Ref<UserBattleInfo> getOwnerBattleInfo() const { return mOwnerBattleInfo; }
    Ref<UserBattleInfo> getOpponentBattleInfo() const { return mOpponentBattleInfo; }
    /// The owner's side, then the opponent's; empty after `reset`.
    Sides getUserBattleInfoCatalog() const;
    Ref<UserBattleInfo> getSideToMove() const { return mIsOwnerTurn ? mOwnerBattleInfo : mOpponentBattleInfo; }
    Ref<UserBattleInfo> getWaitingSide() const { return mIsOwnerTurn ? mOpponentBattleInfo : mOwnerBattleInfo; }
    /// The owner's units, then the opponent's.
    Cards getAllFightCards() const;

    // The turn cycle

    /// Takes the next step of the turn, or runs the end of a battle that has been decided.
    void changePlayersState();

    BattleState getBattleStateId() const { return mBattleStateId; }
    void setBattleStateId(BattleState state) { mBattleStateId = state; }
    PlayersState getPlayersStateId() const { return mPlayersStateId; }
    bool isOwnerTurn() const { return mIsOwnerTurn; }
    bool getOwnerStartsFirst() const { return mOwnerMovesFirst; }
    bool isMovingCardsFromSupportToAttack() const;

    /// Counts the owner's turns, from 1, less those bought after a defeat.
    int getCurrentTurnId() const { return mCurrentTurnId - mExtraTurnsBought; }
    /// Adds to those bought before.
    void setExtraTurnsBought(int turns) { mExtraTurnsBought += turns; }

    /// Set when the turn changes hands. The screen clears it as its banner goes, and moves on.
    bool getWaitingForBannerAnimToIncreaseState() const { return mWaitingForBannerAnimToIncreaseState; }
    void setWaitingForBannerAnimToIncreaseState(bool waiting) { mWaitingForBannerAnimToIncreaseState = waiting; }

    // Moves of the side to move

    bool canPlayerDoMoreActions(int cost = 1) const;
    /// Spends the action points.
    void notifyActionDone(int cost = 1);

    /// Numbers the owner's cards as they reach the battlefield.
    int getCardId() const { return mOwnerCardsCount; }
    void addCardsCount() { ++mOwnerCardsCount; }

    /// Moves every unit that may, or only those of `cards`, up into the attack lane. A forced move is an ability's:
    /// it overrides what keeps a unit back, and does not move the turn on.
    void performSupportToAttackMovement(bool forced = false, const std::optional<Cards>& cards = {});

    // Input

    virtual bool canPerformUIActions() const { return mPlayersStateId == STATE_OWNER_MOVING_CARDS; }
    /// The sockets of `keepTouchable` and their cards take touches either way.
    void enableBFCards(bool enable, const Sockets& keepTouchable = {});
    /// Without sockets, the owner's hand.
    virtual void enableSideDeck(bool enable, const std::optional<SocketMap>& sockets = {});
    void enableAttackButton(bool enable);

    /// Locks everything while an order, its level chosen, finds its target.
    void abilityPickingLockUI();
    /// Unlocks, and forgets the ability that waits for a target.
    virtual void resetUILock();
    bool getAbilityLockedUI() const { return mAbilityLockedUI; }

    // Abilities

    /// Schedules those of the card's abilities that may fire now, one ability slot apart, and answers how many.
    /// Answers -1 for a card that faces a fortification.
    int triggerCardAbilities(const Ref<KDCard>& card, int firstSlot = 0);

    Ref<Ability> getAbilityWaitingForTarget() const { return mAbilityWaitingForTarget; }
    /// In the opponent's turn the computer, or the received turn, picks among the given targets.
    virtual void setAbilityWaitingForTarget(const Ref<Ability>& ability, const Sockets& sockets = {},
                                            const Sides& sides = {});

    /// What the chosen level of an order costs, or NONE.
    int getActionUpgradeCostSelected() const { return mActionUpgradeCostSelected; }
    void setActionUpgradeCostSelected(int cost) { mActionUpgradeCostSelected = cost; }

    // Combat

    /// Lands the cards that have fought, or `all`, and ends every pairing. The dead leave the board by themselves.
    void checkCardsKilledInCombat(bool all = false);
    void onOpponentCardDefeatedTrackScore(const Ref<KDUnit>& unit);
    static Cards getBFCardsByColumnIndex(int column, const CardMap& cards);

    /// The owner's shield: while it lasts, the opponent's attacks take no hit points.
    int getTurnsWithoutTakingDamage() const { return mTurnsWithoutTakingDamage; }
    void setTurnsWithoutTakingDamage(int turns);

    // The next hand

    /// Draws the hand of the side to move, or takes the given one, and keeps it until `resetNextHandArr`.
    Hand getNextHand(const std::optional<Hand>& skus = {});
    void resetNextHandArr() { mNextHand.clear(); }

    /// Draws the hand, loads its pictures and calls `onLoaded`, by default the start of the turn.
    void loadNextCardsHandResources(const Ref<Boost>& boost = {}, const Callback<>& onLoaded = {},
                                    const std::optional<Hand>& skus = {});
    Ref<Boost> getBoostWaitingForResource() const { return mBoostWaitingForResources; }
    void resetBoostWaitingForResource() { mBoostWaitingForResources.reset(); }

    bool getNextHandDealTopCards() const { return mNextHandDealTopCards; }
    void setNextHandDealTopCards(bool best);
    /// The tier that the first unit dealt is promoted towards, or NONE.
    int getNextHandIncreasesRank() const { return mNextHandIncreasesRank; }
    void setNextHandIncreasesRank(int tier) { mNextHandIncreasesRank = tier; }

    /// Whether no card on the board or in a hand shows this card's picture.
    bool isBGImageUnloadable(const Ref<KDCard>& card) const;
    static void unloadCardBGResource(const std::string& imageName);

    // Boosts that can be used once in a battle

    void addBoosterUsed(const std::string& sku) { mBoostersUsed.insert(sku); }
    bool canBoosterBeUsed(const std::string& sku) const { return !mBoostersUsed.contains(sku); }

protected:
    void init() override;
    virtual void setupLevel();
    /// Makes both sides and hands them to `setSides`.
    virtual void setupUserInfos();
    virtual bool getOwnerMovesFirst() const { return true; }
    void setSides(const Ref<UserBattleInfo>& owner, const Ref<UserBattleInfo>& opponent);

    // A step need not name the state that follows it.
    virtual void onStateOwnerAdvanceTurn();
    virtual void onStateOpponentAdvanceTurn();
    virtual void onStateMovingCards();
    virtual void onAttackingState();

    void onNextCardsHandResourcesLoaded();
    /// The start of a turn: action points, countdowns and the turn limit.
    void notifyPlayersAdvanceTurn();
    void managePortraitsRotation();
    void checkCardsEventsListeners();

    BattleState mBattleStateId = BATTLE_STATE_NOT_BEGUN;
    int mCurrentTurnId = 0;

private:
    struct Step;
    static std::span<const Step> getTurnSteps();

    void checkPreBoosts();
    void settleOutcome();
    void onWon();
    void onCardsSwept();
    void onLostForGood();

    void notifyPlayerTurnDone();
    void onStateAdvanceTurn();
    void prepareTurn();
    void onReceivingCardsState();
    void onMovingUpState();
    void onReturningCardsState();
    void onIdleState();

    void triggerCurses();
    void triggerAbilities();
    void moveOnAfterAbilitySlots(int slots);

    void onPreAttackState();
    void onAttackState();
    void performAttackOnCard(const Ref<KDUnit>& attacker, const Ref<KDUnit>& defender);
    void onAttackPerformOps(const Ref<KDUnit>& hitter, const Ref<KDUnit>& receiver, bool hitterIsAttacker);
    void attackPlayerDirectly(const Cards& attackers, int damage, bool brutality);
    void takeCardsInBattleToTheGround();
    bool isEngaged(const KDCard& card) const;

    Weak<KDBattleScreen> mBattleScreen;
    const bool mIsOnlineMatch;
    DefRef<LevelDef> mLevelDef;
    Ref<UserBattleInfo> mOwnerBattleInfo;
    Ref<UserBattleInfo> mOpponentBattleInfo;
    Ref<AIBattleEngine> mAIEngine;

    PlayersState mPlayersStateId = STATE_OWNER_BEGIN_BATTLE;
    std::size_t mNextStep = 0;
    bool mIsOwnerTurn = true;
    bool mOwnerMovesFirst = true;
    bool mWaitingForBannerAnimToIncreaseState = false;
    bool mBattleOver = false;
    int mExtraTurnsBought = 0;
    int mTurnsWithoutTakingDamage = 0;
    int mOwnerCardsCount = 0;

    bool mAbilityLockedUI = false;
    Ref<Ability> mAbilityWaitingForTarget;
    int mActionUpgradeCostSelected = NONE;

    Hand mNextHand;
    bool mNextHandDealTopCards = false;
    int mNextHandIncreasesRank = NONE;
    Timers::Id mHandLoadRetry = 0;
    Ref<Boost> mBoostWaitingForResources;
    std::set<std::string> mBoostersUsed;
};

}  // namespace brackmoor
