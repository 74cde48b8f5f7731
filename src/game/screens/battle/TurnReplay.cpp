/*
 * Plays a turn received from the opponent on this board, move by move. The constructor drops
 * entries for unknown cards and hand slots. playMoves then starts a chain of delayed calls:
 * playNextMove plays one move, waits for as long as its animation takes and goes on, until no move
 * is left and the engine changes state. mCurrentMoveId marks the place in that chain and also lets
 * findTargets look up what the other player had aimed at, so abilities must ask for their targets
 * while their own move is the current one. A move that does not fit the board is skipped.
 */
#include "game/screens/battle/TurnReplay.h"

#include <algorithm>
#include <cmath>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAction.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/pvp/BoardCodes.h"
#include "game/model/rules/ActionDef.h"
#include "game/model/rules/ConfigDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

constexpr double CASUALTY_CHECK_SECONDS = 0.1;

constexpr double PRESENTED_ORDER_SCALE = 2.5;
constexpr double PRESENTED_ORDER_MARGIN = 0.3;  // of the stage's width
constexpr double PRESENTING_SECONDS = 0.3;

bool isKnownCard(const std::string& sku) {
    return static_cast<bool>(InstanceMng::getCardsDefMng()->getDefBySku(sku));
}

// Null stands for two cases, no such socket and a socket without a card; callers treat them alike.
Ref<KDCard> getCardOn(int index, const SocketMap& sockets) {
    const auto socket = KDBattleScreen::getCardSocketByIndex(index, sockets);
    return socket ? socket->getParentCard() : nullptr;
}

}  // namespace

TurnReplay::TurnReplay(const Ref<KDBattleScreen>& screen, TurnRecord turn) : mScreen(screen), mTurn(std::move(turn)) {
    // A slot must exist on this screen and the card must have a definition. After this, getSkus
    // and the dealing of the hand need no checks of their own.
    std::erase_if(mTurn.hand, [&](const auto& entry) {
        return !screen->getOpponentSideDeckSocketCatalog().contains(entry.first) || !isKnownCard(entry.second.sku);
    });
    // Only the card is checked here. Whether a move's sockets fit depends on the board at that
    // moment, so that is left to play.
    std::erase_if(mTurn.moves, [](const auto& entry) { return !isKnownCard(entry.second.sku); });
}

std::vector<std::string> TurnReplay::getSkus() const {
    std::vector<std::string> skus;
    for (const auto& [slot, entry] : mTurn.hand) skus.push_back(entry.sku);
    return skus;
}

// The chain of moves

void TurnReplay::playMoves() {
    delayedCall(0, this, &TurnReplay::playNextMove);
}

void TurnReplay::playNextMove() {
    // The other player could use a dead unit's socket only once it was free.
    if (hasCasualtiesOnBoard()) {
        // Looks again a little later without moving mCurrentMoveId, so the waiting move is not
        // lost.
        delayedCall(CASUALTY_CHECK_SECONDS, this, &TurnReplay::playNextMove);
        return;
    }
    // Takes the first id above the current one, so ids may have gaps: with moves 2, 5 and 9, the
    // one after 5 is 9.
    const auto next = mTurn.moves.upper_bound(mCurrentMoveId);
    if (next == mTurn.moves.end()) return mScreen->getBattleEngine()->changePlayersState();

    // Set before the move is played, because findTargets looks up the targets by this id.
    mCurrentMoveId = next->first;
    // A move that can't be played has no duration; it counts as 0 seconds and the chain goes on.
    // Stopping here would leave the battle waiting for changePlayersState.
    delayedCall(play(next->second).value_or(0), this, &TurnReplay::playNextMove);
}

bool TurnReplay::hasCasualtiesOnBoard() const {
    return std::ranges::any_of(mScreen->getBattleEngine()->getAllFightCards(),
                               [](const auto& card) { return card->getDieOnEndTurn(); });
}

// One move

std::optional<double> TurnReplay::play(const TurnMove& move) {
    // No earlier socket is recorded, so there is no card to look for on the board, and a new one
    // is made.
    if (move.lastSocketAttached.empty()) return playFromHand(move, createCard(move.sku));

    const auto source = BoardCodes::parseSocket(move.lastSocketAttached);
    if (!source) return std::nullopt;
    if (source->onBattlefield) {
        const auto unit = getCardOn(source->index, mScreen->getOpponentBFSocketCatalog());
        // A unit can't be made up if its socket is empty, since its state on the board would be
        // missing; the move is skipped.
        return unit ? playFromBattlefield(move, unit) : std::nullopt;
    }

    const auto& hand = mScreen->getOpponentSideDeckSocketCatalog();
    if (!hand.contains(source->index)) return std::nullopt;
    const auto card = getCardOn(source->index, hand);
    // Unlike a unit, a card missing from its hand socket is created afresh from the move, so the
    // turn can still be followed.
    return playFromHand(move, card ? card : createCard(move.sku));
}

Ref<KDCard> TurnReplay::createCard(const std::string& sku) const {
    auto card = InstanceMng::getCardsMng()->createCard(sku);
    // Owner and screen are set here, so a card made on the spot belongs to the opponent before it
    // is seated or used.
    card->setParentUserBattleInfo(mScreen->getBattleEngine()->getOpponentBattleInfo());
    card->setBattleSceneParent(mScreen);
    return card;
}

Ref<KDCardSocket> TurnReplay::getDestination(const TurnMove& move) const {
    return KDBattleScreen::getCardSocketByIndex(move.attachedToSocketIndex, mScreen->getOpponentBFSocketCatalog());
}

std::optional<double> TurnReplay::playFromBattlefield(const TurnMove& move, const Ref<KDCard>& unit) {
    // A promoted unit stays where it is, so this comes before any look at the destination.
    if (move.promote) {
        unit->promoteCard();
        return mScreen->getReproductionDelayTimeForCard(unit, /*isPromotion=*/true);
    }

    // A change of mind about a unit that is not fast is flagged as a fast move all the same.
    const auto socket = getDestination(move);
    // The target socket must exist and be free, and the unit must be allowed to move, either by
    // the flag in the record or by its own ability.
    if (!socket || !socket->isEmpty() || !(move.usedFast || unit->abilityAllowsMovement())) return std::nullopt;
    mScreen->addChild(unit);
    // The unit already has a socket, unlike a card from the hand, hence the reseat.
    unit->setAttachedToSocket(socket, {.reseat = true});
    SpecialFX::zoomOut(unit);
    return mScreen->getReproductionDelayTimeForCard(unit);
}

std::optional<double> TurnReplay::playFromHand(const TurnMove& move, const Ref<KDCard>& card) {
    // Promotion is for units on the battlefield, so such a move from the hand is skipped.
    if (move.promote) return std::nullopt;
    // The card takes the id it had on the other device. findTargets searches the record by move
    // and card id and would find nothing under a different one.
    card->setId(move.id);
    // Orders are not placed in a socket, so they branch off before the destination is checked.
    if (const auto order = as<KDAction>(card)) return playOrder(move, order);

    const auto socket = getDestination(move);
    const auto attachment = as<KDAttachment>(card);
    // An attachment has to suit the socket and the card in it, while any other card needs the
    // socket empty.
    if (!socket || !(attachment ? attachment->isCardAttachableToSocket(socket) : socket->isEmpty()))
        return std::nullopt;

    // Takes the tier of the card it is attached to, which is there because the check above has
    // passed.
    if (attachment) attachment->changeCardDefTemporarily(socket->getParentCard()->getCardDef()->getTier());
    card->unflatten();
    mScreen->addChild(card);
    card->setAttachedToSocket(socket);
    SpecialFX::zoomOut(card);
    return mScreen->getReproductionDelayTimeForCard(card);
}

std::optional<double> TurnReplay::playOrder(const TurnMove& move, const Ref<KDAction>& order) {
    const std::string sku = move.abilitySku.value_or("");
    const auto level = order->getAbilityByAbSku(sku);
    // The recorded level must be one this order has; otherwise nothing is shown and the move is
    // skipped.
    if (!level) return std::nullopt;

    presentOrder(order);
    InstanceMng::getLogPanel()->setLogText(level->getAbilityDef()->getDesc());
    // The engine needs the cost of the level that was chosen, not of the order's basic one, before
    // the ability takes effect.
    mScreen->getBattleEngine()->setActionUpgradeCostSelected(
        order->getCardDef().as<ActionDef>()->getUpgradeCostByAbilitySku(sku));

    const auto config = Config::getConfig();
    // The three animations run one after another: 0.3, 0.5 and 0.4 seconds would put the targeting
    // at 1.2 seconds.
    const double onShow = config->getDefaultActionMoveToCenterAnimDuration() + config->getDefaultActionAnimDuration() +
                          config->getDefaultAbilityAnimDuration();
    // The closure holds its own reference to the level, which keeps it alive until the call.
    delayedCall(onShow, level, [level] {
        level->highlightPossibleTargetsForAbility();
        level->onPlayableItemsHighlighted();
    });
    return mScreen->getReproductionDelayTimeForCard(order, /*isPromotion=*/false, sku);
}

void TurnReplay::presentOrder(const Ref<KDAction>& order) const {
    order->setTouchable(false);
    order->unflatten();
    // Multiplies the scale the card already has, so a card at 0.4 in the hand is shown at 1.0.
    order->setScaleX(order->getScaleX() * PRESENTED_ORDER_SCALE);
    order->setScaleY(order->getScaleY() * PRESENTED_ORDER_SCALE);
    mScreen->addChild(order);
    mScreen->setEnemyActionBeingTriggered(order);
    order->requestShowShadow(PRESENTED_ORDER_SCALE, /*animate=*/false);

    // A stage 1024 wide gives 307.2, cut to 307. The card is then centred over the battlefield's
    // width from there, with its middle at the battlefield's height.
    const double margin = std::trunc(PRESENTED_ORDER_MARGIN * stageWidth());
    SpecialFX::createTransition(
        order,
        {margin + centred(mScreen->getBFWidth(), order->getWidth()), mScreen->getBFHeight() - order->getHeight() / 2},
        PRESENTING_SECONDS);
}

// Targets

void TurnReplay::aim(const Ref<Ability>& ability, const Sockets& sockets, const Sides& sides) const {
    ability->onTargetSelected(findTargets(ability, sockets, sides));
}

OptionalTargets TurnReplay::findTargets(const Ref<Ability>& ability, const Sockets& sockets, const Sides& sides) const {
    const auto card = ability->getParentCard();
    const auto move = mTurn.getSavedObjectByMoveIdAndCardId(mCurrentMoveId, card->getId());
    // Nothing is recorded for this card in the current move, and the ability is told so by an
    // empty optional, which is not the same as an empty list.
    if (!move || !move->abilityLockTargetInfo) return std::nullopt;

    // An order's candidates are those of all its levels. A level that asks for no pick finds its own, as it did there.
    if (!AbilitiesMng::isTargetSelectionAbility(ability)) {
        auto own = InstanceMng::getAbilitiesMng()->getEligibleTargetsByTargetIndex(
            ability->getAbilityDef()->getTargetIndex(), card);
        // None or several targets are final. With exactly one, the search goes on and the recorded
        // target decides instead.
        if (!own || own->size() != 1) return own;
    }
    // A recorded code names one target. An empty code means that no single one was named, and all
    // candidates below are taken.
    if (!move->abilityLockTargetInfo->empty()) return findNamedTarget(*move->abilityLockTargetInfo);

    AbilityTargets all;
    for (const auto& socket : sockets) {
        // Sockets without a card offer no target and are passed over.
        if (const auto candidate = socket->getParentCard()) all.emplace_back(candidate);
    }
    all.insert(all.end(), sides.begin(), sides.end());
    return all;
}

OptionalTargets TurnReplay::findNamedTarget(const std::string& code) const {
    const auto target = BoardCodes::parseTarget(code);
    if (!target) return std::nullopt;

    const auto engine = mScreen->getBattleEngine();
    // Without a socket the target is a player and not a card, and the flag tells which of the two.
    if (!target->socket) {
        return AbilityTargets{target->ownerSide ? engine->getOwnerBattleInfo() : engine->getOpponentBattleInfo()};
    }
    const auto card = getCardOn(*target->socket, target->ownerSide ? mScreen->getOwnerBFSocketCatalog()
                                                                   : mScreen->getOpponentBFSocketCatalog());
    // If the named card is gone, the result is no targets at all, so no null ever gets into the
    // list.
    return card ? OptionalTargets(AbilityTargets{card}) : std::nullopt;
}

}  // namespace brackmoor
