/*
 * Plays the opponent's turn as a chain of delayed steps. Each step draws a kind of move from a
 * table of chances, tries to carry it out, and draws again if that fails. A move that succeeds
 * books what follows: another step while action points remain, or the return of control to the
 * engine. Two counters limit the draws of a turn and are cleared at that return. The engine must
 * be set up first, and its sides are read and changed directly.
 */
#include "game/model/battle/ai/AIBattleEngine.h"

#include <algorithm>
#include <ranges>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/rules/AIMovementsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAction.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/ActionDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/model/rules/UnitDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Error.h"

namespace brackmoor {
namespace {

/// The row of chances for two full battlefields leans away from units, so it also serves after a failed move.
constexpr int FULL_BATTLEFIELD = 6;
constexpr double PAUSE_SECONDS = 0.5;
// The upgrade cost that marks a level of an order as not playable.
constexpr int UNPLAYABLE_COST = -1;

constexpr double PRESENTED_ORDER_SCALE = 1.5;
constexpr double PRESENTED_ORDER_MARGIN = 0.4;  // of the stage's width

bool beginsOnAttackLane(const KDCard& unit) {
    return unit.getCardDef().as<UnitDef>()->getBeginsOnAttackLane();
}

int countUnits(const UserBattleInfo& side) {
    return static_cast<int>(side.getFightCards().size());
}

}  // namespace

// The computer always takes the opponent's side of the engine.
void AIBattleEngine::setupAI(const Ref<BattleEngine>& engine) {
    if (!engine) fail("[setupAI] needs a valid BattleScreen for initializing");
    mBattleEngine = engine;
    mOwnerBattleInfo = engine->getOwnerBattleInfo();
    mAIBattleInfo = engine->getOpponentBattleInfo();
}

// A step still pending after this finds no engine and does nothing.
void AIBattleEngine::unload() {
    mBattleEngine.reset();
    mOwnerBattleInfo.reset();
    mAIBattleInfo.reset();
}

// The turn

void AIBattleEngine::performNextStep() {
    if (!mBattleEngine || mBattleEngine->getBattleStateId() == BattleEngine::BATTLE_STATE_BATTLE_OVER) return;

    bool failed = false;
    while (mGlobalMovementsDone < MAX_GLOBAL_STEP_ATTEMPTS && mAIBattleInfo->hasActionPointsLeft()) {
        ++mGlobalMovementsDone;
        const AIMove move = getNextAIMovement(failed);
        const bool started = tryToStart(move);
        if (started && play(move)) return;
        // Reached with `started` true only when the move was tried and failed. A draw that was
        // refused before it began puts the next one back on the normal row.
        failed = started;
    }
    handBackAfter(PAUSE_SECONDS);
}

// The row depends on how many units each side has on the field, and a random slot in it names the
// move. Without any row the answer is a unit.
AIMove AIBattleEngine::getNextAIMovement(bool afterFailedMove) const {
    const auto table = InstanceMng::getAIMovementsDefMng();
    auto row = table->getMovementByUnitsAmounts(countUnits(*mAIBattleInfo), countUnits(*mOwnerBattleInfo));
    if (afterFailedMove || !row) row = table->getMovementByUnitsAmounts(FULL_BATTLEFIELD, FULL_BATTLEFIELD);
    return row ? AIChoices::getMoveInSlot(*row, Utils::randomInt(0, AIChoices::CHANCE_SLOTS - 1)) : AIMove::Unit;
}

// Counts the draws of each kind, so one that keeps failing is refused once it has been drawn more
// than MAX_STEP_ATTEMPTS times. A refused draw still uses up one of the global attempts.
// Promotions that the level forbids are not counted here.
bool AIBattleEngine::tryToStart(AIMove move) {
    if (move == AIMove::UpgradeUnit && !mBattleEngine->getLevelDef()->isUpgradeAllowed()) return false;
    return ++mMovesDrawn[move] <= MAX_STEP_ATTEMPTS;
}

bool AIBattleEngine::play(AIMove move) {
    switch (move) {
        case AIMove::Attachment: return moveAttachment();
        case AIMove::Action: return moveAction();
        case AIMove::UpgradeUnit: return moveUpgrade();
        default: return moveUnitToSocket();
    }
}

void AIBattleEngine::continueAfter(double seconds) {
    delayedCall(seconds, this, &AIBattleEngine::performNextStep);
}

void AIBattleEngine::handBackAfter(double seconds) {
    delayedCall(seconds, this, &AIBattleEngine::notifyAIAnimationsOver);
}

// For moves whose points are already spent. An order is paid for later, so moveAction compares for
// itself: with 3 points left and a cost of 3, this check would still see points, while 3 > 3
// rightly hands back.
void AIBattleEngine::goOnAfter(double seconds) {
    mAIBattleInfo->hasActionPointsLeft() ? continueAfter(seconds) : handBackAfter(seconds);
}

// The counters are cleared before the engine moves on, so the next turn starts with full limits.
void AIBattleEngine::notifyAIAnimationsOver() {
    mGlobalMovementsDone = 0;
    mMovesDrawn.clear();
    if (mBattleEngine) mBattleEngine->changePlayersState();
}

Cards AIBattleEngine::getHandCards(int type) const {
    Cards cards;
    for (const auto& card : mAIBattleInfo->getPlayableCardsCatalog() | std::views::values) {
        if (card->getType() == type) cards.push_back(card);
    }
    return cards;
}

// Units

bool AIBattleEngine::moveUnitToSocket() {
    Cards units = getHandCards(KDCard::TYPE_UNIT);
    while (const auto unit = AIChoices::pickMostValuable(units)) {
        if (const auto socket = getBestEmptySocketForCard(*unit)) {
            place(unit, socket);
            const double seconds = mBattleEngine->getBattleScreen()->getReproductionDelayTimeForCard(unit);
            // The last move of the turn gets an extra half second before control goes back.
            goOnAfter(mAIBattleInfo->hasActionPointsLeft() ? seconds : seconds + PAUSE_SECONDS);
            return true;
        }
        // Only a full attack lane leaves hope for the other units.
        if (!beginsOnAttackLane(*unit)) break;
        std::erase(units, unit);
    }
    return false;
}

// Null when the unit's lane is full. An attack-lane unit takes the first empty socket. A support
// unit takes a random one, preferably in a column where the owner has a unit: with columns 0, 1
// and 2 empty and an owner's unit only in column 1, it goes to column 1.
Ref<KDCardSocket> AIBattleEngine::getBestEmptySocketForCard(const KDCard& unit) const {
    const bool toSupport = !beginsOnAttackLane(unit);
    Sockets empty;
    Sockets facingAUnit;
    for (const auto& socket : mBattleEngine->getBattleScreen()->getOpponentBFSocketCatalog() | std::views::values) {
        if (!socket->isEmpty() || socket->isSupportSocket() != toSupport) continue;
        if (!toSupport) return socket;

        empty.push_back(socket);
        const auto faced =
            BattleEngine::getBFCardsByColumnIndex(socket->getColumnIndex(), mOwnerBattleInfo->getFightCards());
        if (!faced.empty()) facingAUnit.push_back(socket);
    }
    return Utils::getRandomItemFromArr(facingAUnit.empty() ? empty : facingAUnit).value_or(nullptr);
}

void AIBattleEngine::place(const Ref<KDCard>& card, const Ref<KDCardSocket>& socket) {
    card->unflatten();
    mBattleEngine->getBattleScreen()->addChild(card);
    card->setAttachedToSocket(socket, {.automated = true});
    card->requestShowShadow(KDCard::DEFAULT_SCALE_FACTOR_CARDS_ELEVATION, false);
    SpecialFX::zoomOut(card);
}

// Attachments and promotions

bool AIBattleEngine::moveAttachment() {
    Cards attachments = getHandCards(KDCard::TYPE_ATTACHMENT);
    // Drops what no unit can take now, so the second search below is sure to find a unit.
    std::erase_if(attachments, [this](const auto& card) { return !getUnitToEquip(*as<KDAttachment>(card)); });
    const auto attachment = as<KDAttachment>(AIChoices::pickMostValuable(attachments));
    if (!attachment) return false;

    const auto unit = getUnitToEquip(*attachment);
    // The attachment takes on the tier of its unit before it is placed.
    attachment->changeCardDefTemporarily(unit->getCardDef()->getTier());
    place(attachment, unit->getAttachedToSocket());
    goOnAfter(mBattleEngine->getBattleScreen()->getReproductionDelayTimeForCard(attachment) + PAUSE_SECONDS);
    return true;
}

// The computer does not count on the discount of a well-equipped unit.
Ref<KDUnit> AIBattleEngine::getUnitToEquip(KDAttachment& attachment) const {
    for (const auto& unit : mAIBattleInfo->getUnits()) {
        if (mAIBattleInfo->hasActionPointsLeft(unit->getNextAttachmentCost()) &&
            attachment.isCardAttachableToSocket(unit->getAttachedToSocket())) {
            return unit;
        }
    }
    return nullptr;
}

// Promotes the first unit that can be promoted.
bool AIBattleEngine::moveUpgrade() {
    const auto units = mAIBattleInfo->getUnits();
    const auto found = std::ranges::find_if(units, [](const auto& unit) { return unit->canBePromoted(); });
    if (found == units.end()) return false;

    (*found)->promoteCard();
    goOnAfter(mBattleEngine->getBattleScreen()->getReproductionDelayTimeForCard(*found, true) + PAUSE_SECONDS);
    return true;
}

// Orders

bool AIBattleEngine::moveAction() {
    Cards orders = getHandCards(KDCard::TYPE_ACTION);
    std::erase_if(orders, [](const auto& card) { return !as<KDAction>(card)->hasPlayableItems(); });
    const auto order = as<KDAction>(AIChoices::pickMostValuable(orders));
    if (!order) return false;

    // The level is drawn blindly: one that is too dear fails the move, though another might have done.
    const auto level = Utils::getRandomItemFromArr(order->getAbilities()).value();
    const AbilityDef& levelDef = *level->getAbilityDef();
    const int cost = order->getCardDef().as<ActionDef>()->getUpgradeCostByAbilitySku(levelDef.getSku());
    // All refusals come before anything is shown or changed, so a failed order leaves nothing to
    // undo.
    if (cost == UNPLAYABLE_COST || !mAIBattleInfo->hasActionPointsLeft(cost)) return false;
    // Either a socket or a portrait is enough as a target.
    if (order->getPlayableSocketsByAbilityOnCard(level).empty() && order->getPlayablePortraits().empty()) return false;

    const double seconds = mBattleEngine->getBattleScreen()->getReproductionDelayTimeForCard(order);
    presentOrder(order);
    InstanceMng::getLogPanel()->setLogText(levelDef.getDesc());
    mBattleEngine->setActionUpgradeCostSelected(cost);
    // The effect starts ahead of the next step by the length of the death animation, so units it
    // kills have time to go. With a delay of 3 seconds and an animation of 1, it starts at 2.
    delayedCall(seconds - Config::getConfig()->getDefaultDeathAnimDuration(), [level] {
        level->highlightPossibleTargetsForAbility();
        level->onPlayableItemsHighlighted();
    });

    // The order is paid for only once it has acted.
    mAIBattleInfo->getActionPointsLeft() > cost ? continueAfter(seconds) : handBackAfter(seconds);
    return true;
}

// Shows the order enlarged and untouchable, sliding in from above to its place on show.
void AIBattleEngine::presentOrder(const Ref<KDAction>& order) {
    const auto screen = mBattleEngine->getBattleScreen();
    order->setAlpha(ALPHA_SHOWN);
    order->setTouchable(false);
    screen->addChild(order);
    screen->setEnemyActionBeingTriggered(order);

    order->setScaleX(order->getScaleX() * PRESENTED_ORDER_SCALE);
    order->setScaleY(order->getScaleY() * PRESENTED_ORDER_SCALE);
    const double margin = std::trunc(PRESENTED_ORDER_MARGIN * stageWidth());
    // Truncated to whole units. With a battlefield 600 high and an order 200 high, y is 600 - 100
    // = 500.
    const KDCoordinate onShow{std::trunc(margin + centred(screen->getBFWidth(), order->getWidth())),
                              std::trunc(screen->getBFHeight() - order->getHeight() / 2)};
    order->setX(onShow.getX());
    // It starts at its final x, so the slide is straight down.
    order->setY(-order->getHeight());

    order->setAttachedToSocket(nullptr, {.automated = true});
    order->requestShowShadow(PRESENTED_ORDER_SCALE, false);
    SpecialFX::createTransition(order, onShow, Config::getConfig()->getDefaultActionMoveToCenterAnimDuration(), 0,
                                {screen, [&screen = *screen, order] { screen.addChild(order); }});
}

void AIBattleEngine::setAbilityWaitingForTarget(const Ref<Ability>& ability, const Sockets& sockets,
                                                const Sides& sides) {
    // The computer picks its targets at once instead of waiting for a touch. A null ability means
    // that nothing is waiting, and is ignored.
    if (ability) ability->onTargetSelected(AIChoices::pickTargets(ability, sockets, sides));
}

}  // namespace brackmoor
