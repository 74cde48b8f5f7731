// The turn cycle, and who may touch what during it.

#include <array>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/battle/ai/AIBattleEngine.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/LogPanel.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

// Seconds between the hand-over to a side and the banner that announces its turn.
constexpr double BANNER_DELAY_SECONDS = 0.25;

// A socket without a card is still switched itself.
void setTouchableWithCard(KDCardSocket& socket, bool touchable) {
    socket.setTouchable(touchable);
    if (const auto card = socket.getParentCard()) card->setTouchable(touchable);
}

}  // namespace

// One row of the turn cycle: the state each side shows while taking the step, the method that does
// the work, and the battle state it leaves behind. A row without a battle state belongs to a step
// that sets its own inside `run`.
struct BattleEngine::Step {
    PlayersState ownerState;
    PlayersState opponentState;
    void (BattleEngine::*run)();
    /// Written when `run` returns, so over that of any later step that has run inside it.
    std::optional<BattleState> battleStateAfter;
};

// The order of the rows is the order of the turn, and both sides walk the same eleven. The index
// wraps, so after the idle row at 10 comes (10 + 1) % 11 = 0, the advance row, by then for the
// other side.
std::span<const BattleEngine::Step> BattleEngine::getTurnSteps() {
    static constexpr auto STEPS = std::to_array<Step>({
        {STATE_OWNER_ADVANCE_TURN, STATE_OPPONENT_ADVANCE_TURN, &BattleEngine::onStateAdvanceTurn,
         BATTLE_STATE_BATTLE_IDLE},
        {STATE_OWNER_RECEIVING_CARDS_FROM_DECK, STATE_OPPONENT_RECEIVING_CARDS_FROM_DECK,
         &BattleEngine::onReceivingCardsState, BATTLE_STATE_DEALING_CARDS},
        {STATE_OWNER_MOVING_UP_FROM_SUPPORT, STATE_OPPONENT_MOVING_UP_FROM_SUPPORT, &BattleEngine::onMovingUpState,
         BATTLE_STATE_PLAYER_MOVING_CARDS},
        {STATE_OWNER_TRIGGERING_CURSES, STATE_OPPONENT_TRIGGERING_CURSES, &BattleEngine::triggerCurses,
         BATTLE_STATE_TRIGGERING_CURSES},
        {STATE_OWNER_TRIGGER_ON_START_ABILITIES, STATE_OPPONENT_TRIGGER_ON_START_ABILITIES,
         &BattleEngine::triggerAbilities, BATTLE_STATE_TRIGGERING_ABILITIES},
        {STATE_OWNER_MOVING_CARDS, STATE_OPPONENT_MOVING_CARDS, &BattleEngine::onStateMovingCards, std::nullopt},
        {STATE_OWNER_PRE_ATTACK, STATE_OPPONENT_PRE_ATTACK, &BattleEngine::onPreAttackState,
         BATTLE_STATE_PLAYER_MOVING_CARDS},
        {STATE_OWNER_ATTACKING, STATE_OPPONENT_ATTACKING, &BattleEngine::onAttackingState, std::nullopt},
        {STATE_OWNER_RETURNING_CARDS, STATE_OPPONENT_RETURNING_CARDS, &BattleEngine::onReturningCardsState,
         BATTLE_STATE_DEALING_CARDS},
        {STATE_OWNER_TRIGGER_ON_END_ABILITIES, STATE_OPPONENT_TRIGGER_ON_END_ABILITIES, &BattleEngine::triggerAbilities,
         BATTLE_STATE_TRIGGERING_ABILITIES},
        {STATE_OWNER_IDLE, STATE_OPPONENT_IDLE, &BattleEngine::onIdleState, BATTLE_STATE_BATTLE_IDLE},
    });
    return STEPS;
}

// Takes exactly one step of the cycle per call. Steps that wait for animations, such as the
// computer's moves, return at once, and the cycle stands still until something calls this again.
void BattleEngine::changePlayersState() {
    if (mBattleOver || !mBattleScreen) return;
    // This state is how notifyPlayersAdvanceTurn asks for the end: the battle closes here in place
    // of the next step.
    if (mBattleStateId == BATTLE_STATE_BATTLE_OVER) return onBattleOver();

    const Step& step = getTurnSteps()[mNextStep];
    // The index moves on before the step runs. A step that calls changePlayersState from inside
    // `run` would otherwise take itself again.
    mNextStep = (mNextStep + 1) % getTurnSteps().size();
    // Chosen before the step runs, because the idle step flips mIsOwnerTurn.
    mPlayersStateId = mIsOwnerTurn ? step.ownerState : step.opponentState;
    KDDebug::debugTrace(
        fmt::format("[changePlayersState] - Changing player state to stateId: {}", static_cast<int>(mPlayersStateId)));

    (this->*step.run)();
    // A battle that ended inside `run` keeps the state it ended with.
    if (step.battleStateAfter && !mBattleOver) mBattleStateId = *step.battleStateAfter;

    // Checked a second time, since the step may have ended the battle and let go of the screen.
    if (!mBattleScreen) return;
    mBattleScreen->showObjectivesPanel();
    mBattleScreen->showAttackButton();
}

// The hand-over

void BattleEngine::onIdleState() {
    // The flip comes first, so that the state, the banner and the next advance step all speak of
    // the side about to play.
    mIsOwnerTurn = !mIsOwnerTurn;
    notifyPlayerTurnDone();
}

// The advance state is set here already, ahead of the step that bears it, so whoever asks while
// the banner is pending sees the new side. This method does not move the cycle on by itself.
void BattleEngine::notifyPlayerTurnDone() {
    InstanceMng::getLogPanel()->removeLog();
    mPlayersStateId = mIsOwnerTurn ? STATE_OWNER_ADVANCE_TURN : STATE_OPPONENT_ADVANCE_TURN;
    mWaitingForBannerAnimToIncreaseState = true;
    delayedCall(BANNER_DELAY_SECONDS, mBattleScreen, &KDBattleScreen::displayTurnMessage,
                std::string(mIsOwnerTurn ? "TID_GEN_YOUR_TURN" : "TID_GEN_OPPONENT_TURN"),
                mIsOwnerTurn ? KDResourceMng::FONT_STD_BLUE : KDResourceMng::FONT_STD_RED);
}

// Splits the shared step into two virtual hooks, so that a kind of battle can change the start of
// one side's turn alone.
void BattleEngine::onStateAdvanceTurn() {
    mIsOwnerTurn ? onStateOwnerAdvanceTurn() : onStateOpponentAdvanceTurn();
}

void BattleEngine::onStateOwnerAdvanceTurn() {
    KDTracker::trackEvent(KDTracker::CATEGORY_BATTLE, KDTracker::ACTION_TURN, std::to_string(mCurrentTurnId));
    prepareTurn();
}

void BattleEngine::onStateOpponentAdvanceTurn() {
    prepareTurn();
}

void BattleEngine::prepareTurn() {
    managePortraitsRotation();
    loadNextCardsHandResources();
}

// Either side may lack a portrait, and the other one is still handled.
void BattleEngine::managePortraitsRotation() {
    if (const auto portrait = getWaitingSide()->getUserBattlePortrait()) portrait->stopPortraitFrameRotation();
    if (const auto portrait = getSideToMove()->getUserBattlePortrait()) portrait->startPortraitFrameRotation();
}

// Does the bookkeeping at the start of a side's turn and then takes the next step itself, so a
// caller must not call changePlayersState as well. It needs the screen and mIsOwnerTurn already
// set for the side that begins.
void BattleEngine::notifyPlayersAdvanceTurn() {
    if (mIsOwnerTurn) {
        // Only the owner's turns are counted: the opponent's turn that follows the owner's turn 3
        // is also number 3.
        ++mCurrentTurnId;
        setTurnsWithoutTakingDamage(mTurnsWithoutTakingDamage - 1);
    }
    mBattleScreen->enableBoostsPanel(mIsOwnerTurn);

    // Blessings run down on the side that begins and curses on the side that waits. A curse on the
    // owner therefore loses a turn when the opponent's turn starts.
    getSideToMove()->resetActionPoints();
    getSideToMove()->countDownBlessings();
    getWaitingSide()->countDownCurses();
    for (const auto& unit : getSideToMove()->getUnits()) {
        unit->updateSummonCooldown();
        unit->increaseTurnsAlive();
    }

    mBattleScreen->updateCurrentTurnsTextfield();
    // Must be set before the call below, which then ends the battle instead of dealing cards.
    if (!InstanceMng::getTargetMng()->canPlayerKeepPlaying()) mBattleStateId = BATTLE_STATE_BATTLE_OVER;
    changePlayersState();
}

// The steps of a turn

void BattleEngine::onReceivingCardsState() {
    mIsOwnerTurn ? mBattleScreen->dealOwnerCardsToDeck() : mBattleScreen->dealOpponentCardsToDeck();
}

void BattleEngine::onMovingUpState() {
    performSupportToAttackMovement();
}

bool BattleEngine::isMovingCardsFromSupportToAttack() const {
    return mPlayersStateId == STATE_OWNER_MOVING_UP_FROM_SUPPORT ||
           mPlayersStateId == STATE_OPPONENT_MOVING_UP_FROM_SUPPORT;
}

void BattleEngine::onStateMovingCards() {
    // Set here and not through the step's row, because checkCardsEventsListeners reads it to
    // decide whether cards listen. The row's value would be written too late.
    mBattleStateId = BATTLE_STATE_PLAYER_MOVING_CARDS;
    // The AI plays over several delayed calls and resumes the cycle itself when it is done.
    if (!mIsOwnerTurn) return mAIEngine->performNextStep();
    Utils::callGC();
    checkCardsEventsListeners();
}

void BattleEngine::onAttackingState() {
    mBattleScreen->setSelectedCard(nullptr);
    if (mIsOwnerTurn) checkCardsEventsListeners();
    // Set before the attack starts, as a value in the step's row would be written only after it.
    mBattleStateId = BATTLE_STATE_ATTACKING;
    onAttackState();
}

void BattleEngine::onReturningCardsState() {
    mIsOwnerTurn ? mBattleScreen->returnOwnerCardsToDeck() : mBattleScreen->returnOpponentCardsToDeck();
}

// Action points

bool BattleEngine::canPlayerDoMoreActions(int cost) const {
    return getSideToMove()->hasActionPointsLeft(cost);
}

// Call it after the action has been carried out, with its price. Until the points run out it only
// spends and refreshes the display; after that it draws the eye to the attack button, and on the
// first level says so in words.
void BattleEngine::notifyActionDone(int cost) {
    getSideToMove()->spendActionPoints(cost);
    mBattleScreen->updateActionPointsLeft();
    if (canPlayerDoMoreActions()) return;

    if (const auto button = mBattleScreen->getAttackButton()) button->updateVisualHighlights();
    if (mIsOwnerTurn && mLevelDef->getSku() == UserData::FIRST_LEVEL_SKU)
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_TUTORIAL_ATTACK_BUTTON"), /*persistent=*/true);
}

// Input

void BattleEngine::checkCardsEventsListeners() {
    const bool movingCards = mBattleStateId == BATTLE_STATE_PLAYER_MOVING_CARDS;
    const auto apply = [movingCards](const CardMap& cards) {
        for (const auto& [id, card] : cards) {
            if (!movingCards) {
                card->removeEventListeners();
            } else if (card->isAlive()) {
                card->addEventListeners();
            }
        }
    };
    for (const auto& side : getUserBattleInfoCatalog()) {
        apply(side->getFightCards());
        apply(side->getPlayableCardsCatalog());
    }
}

// The exceptions come after the sweep, which would otherwise undo them. With `enable` false, only
// the cards on the `keepTouchable` sockets stay touchable.
void BattleEngine::enableBFCards(bool enable, const Sockets& keepTouchable) {
    for (const auto& card : getAllFightCards()) card->setTouchable(enable);
    for (const auto& socket : keepTouchable) setTouchableWithCard(*socket, true);
}

// Leaving `sockets` out means the owner's whole hand, while an empty map means no socket at all.
void BattleEngine::enableSideDeck(bool enable, const std::optional<SocketMap>& sockets) {
    if (!mBattleScreen) return;
    for (const auto& [index, socket] : sockets ? *sockets : mBattleScreen->getOwnerSideDeckSocketCatalog())
        setTouchableWithCard(*socket, enable);
}

void BattleEngine::enableAttackButton(bool enable) {
    if (mBattleScreen && mBattleScreen->getAttackButton()) mBattleScreen->getAttackButton()->setEnabled(enable);
}

// Shuts the battlefield, the hand and the attack button while a target is picked. resetUILock is
// the way back.
void BattleEngine::abilityPickingLockUI() {
    mAbilityLockedUI = true;
    enableBFCards(false);
    KDDebug::debugTrace("ability picking lock ui");
    enableSideDeck(false);
    enableAttackButton(false);
}

// Also drops the ability that was waiting for a target. In the opponent's turn the attack button
// is left as it was.
void BattleEngine::resetUILock() {
    setAbilityWaitingForTarget(nullptr);
    // Enabled at any other time, the button would move the turn on a second time.
    if (mIsOwnerTurn) enableAttackButton(canPerformUIActions());
    enableSideDeck(true);
    enableBFCards(true);
    mAbilityLockedUI = false;
}

}  // namespace brackmoor
