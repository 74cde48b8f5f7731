/*
 * Turns what the owner does in one turn into a numbered list of moves that the opponent's device
 * can replay. prepareSaveObj opens a turn, the store functions append moves or fill in the hand,
 * the update functions edit moves already in the list, and packageSaveObjForSending closes the
 * turn and announces it. They share smPvPBattleData. Sockets and targets are converted through
 * BoardCodes as they come in, so the stored moves are in the receiver's terms, and code that edits
 * them has to work in those terms too.
 */
#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/pvp/BoardCodes.h"
#include "game/model/rules/CardDef.h"
#include "game/userdata/UserBattleInfo.h"
#include "platform/core/Error.h"
#include "platform/runtime/Date.h"

namespace brackmoor {
namespace {

using BoardCodes::mirrorSocket;

// The test for a turn comes first, so a caller that gets true may use getTurn() without a check of
// its own.
bool isRecorded(const KDCard& card) {
    return PvPConnectionMng::smPvPBattleData.save && card.getParentUserBattleInfo()->isOwnerBattleInfo();
}

// value() throws when no turn is in hand, so callers test for one beforehand.
TurnRecord& getTurn() {
    return PvPConnectionMng::smPvPBattleData.save.value();
}

// emplace would leave an existing entry untouched and drop the new move, so the number has to lie
// above those in use.
void append(TurnMove move) {
    getTurn().moves.emplace(getTurn().getHighestMoveIdForSavedTurn() + 1, std::move(move));
}

TurnMove describe(const KDCard& card, const std::string& sourceSocket) {
    return {.sku = card.getCardDef()->getSku(),
            .id = card.getId(),
            .playableCardId = card.getPlayableCardId(),
            .lastSocketAttached = BoardCodes::socketForReceiver(sourceSocket)};
}

// A snapshot taken when storeBFCard runs. Later edits to the move's socket do not refresh it.
UnitCounters getCounters(const KDUnit& unit) {
    return {.turnsToBeAbleToAttack = unit.getTurnsToBeAbleToAttack(),
            .turnsInvulnerable = unit.getInvulnerableTurns(),
            .turnsUnblockable = unit.getUnblockableTurns(),
            .turnsWithoutMovingToAttackLane = unit.getTurnsAmountWithoutMovingToAttackLane(),
            .poisonTurns = unit.getPoisonTurns(),
            .poisonDamage = unit.getPoisonDamage()};
}

/// Rewrites a placement, and every target picked since that names the unit by the socket it is leaving.
void rewritePlacement(int moveId, int socket) {
    // Stored targets are seen from the receiver's side of the board, where the writer's own units
    // count as the other player's.
    constexpr bool WRITERS_SIDE = false;
    auto& moves = getTurn().moves;
    // The old socket is read from the move itself, so it is already mirrored and can be compared
    // with the stored targets.
    const int oldSocket = std::exchange(moves.at(moveId).attachedToSocketIndex, socket);
    for (auto& [number, move] : moves) {
        // Moves before the placement keep their targets, since another unit may have stood on that
        // socket then. If move 3 placed the unit on 4 and it goes to 6, a target in move 5 that
        // names 4 becomes 6, while one in move 2 stays at 4.
        if (number >= moveId && move.abilityLockTargetInfo == BoardCodes::cardTarget(WRITERS_SIDE, oldSocket)) {
            move.abilityLockTargetInfo = BoardCodes::cardTarget(WRITERS_SIDE, socket);
        }
    }
}

/// What was done to the unit this turn must be replayed where the unit now stands.
void rewritePromotionsAndAttachments(const KDUnit& unit, int socket) {
    TurnRecord& turn = getTurn();
    for (auto& [number, move] : turn.moves) {
        if (move.id != unit.getId() || !move.promote) continue;
        // A promotion happens on the spot, so its start and its end are the same socket. The value
        // is already mirrored and must not go through socketForReceiver again.
        move.attachedToSocketIndex = socket;
        move.lastSocketAttached = BoardCodes::battlefieldSocket(socket);
    }
    for (const auto& attachment : unit.getAttachments()) {
        const auto moveId = turn.getFirstMoveIdByCardId(attachment->getId());
        // Attachments from earlier turns are left alone: the receiver has them on the unit
        // already.
        if (moveId && attachment->getTurnsAlive() == 0) turn.moves.at(*moveId).attachedToSocketIndex = socket;
    }
}

/// Steps of the same unit with nothing in between are one move.
void recordFastMove(const KDUnit& unit, int newSocket, int oldSocket) {
    TurnRecord& turn = getTurn();
    const int newest = turn.getHighestMoveIdForSavedTurn();
    // A step is merged just when the newest move is a fast one of this unit. Steps 2 to 3 and 3 to
    // 4 in a row become one move from 2 to 4, because the start socket is kept. With an action in
    // between they stay two moves, as the action has to be replayed while the unit stands on 3.
    if (const auto move = turn.getSavedObjectByMoveIdAndCardId(newest, unit.getId()); move && move->usedFast) {
        turn.moves.at(newest).attachedToSocketIndex = mirrorSocket(newSocket);
        return;
    }
    // storeBFCard mirrors the sockets itself, so it is given them as this device sees them.
    PvPConnectionMng::storeBFCard(unit, BoardCodes::battlefieldSocket(oldSocket), newSocket, false, true);
    turn.userUsedFast = true;
}

}  // namespace

// The previous record is replaced whole, with any moves in it. Clearing dataReady lets
// packageSaveObjForSending work once more.
void PvPConnectionMng::prepareSaveObj(int turnId, bool ownerMovesFirst) {
    smPvPBattleData.save = TurnRecord{.ownerMovesFirst = ownerMovesFirst, .currentTurnId = turnId};
    smPvPBattleData.dataReady = false;
}

// Keyed by the playable card's id, so storing a card again replaces its entry.
void PvPConnectionMng::storePlayableCard(const KDCard& card) {
    if (!isRecorded(card)) return;
    getTurn().hand[card.getPlayableCardId()] = {card.getCardDef()->getSku(), card.getSummonCooldownTurnsLeft()};
}

void PvPConnectionMng::storeBFCard(const KDCard& card, const std::string& sourceSocket, int endSocket, bool promote,
                                   bool usedFast) {
    // Tested apart from isRecorded, which would treat a missing turn like a card of the opponent
    // and skip it in silence.
    if (!smPvPBattleData.save) fail("Error trying to store BF cards when no save data object was created");
    if (!isRecorded(card)) return;

    TurnMove move = describe(card, sourceSocket);
    move.attachedToSocketIndex = mirrorSocket(endSocket);
    move.summonCooldownTurnsLeft = card.getSummonCooldownTurnsLeft();
    move.damage = card.getDamage();
    move.defense = card.getDefense();
    move.usedFast = usedFast;
    // For a card that is not a unit the cast gives null; the counters then keep their defaults and
    // `promote` is ignored.
    if (const auto unit = as<const KDUnit>(Ref<const KDCard>(card))) {
        move.unit = getCounters(*unit);
        move.promote = promote;
    }
    append(std::move(move));
}

void PvPConnectionMng::storeBFAction(const KDCard& order, const std::string& sourceSocket, const std::string& target,
                                     const std::string& abilitySku) {
    if (!isRecorded(order)) return;
    TurnMove move = describe(order, sourceSocket);
    move.abilitySku = abilitySku;
    move.abilityLockTargetInfo = BoardCodes::targetForReceiver(target);
    append(std::move(move));
}

void PvPConnectionMng::updateStoredBFCardWithNewPosition(const KDCard& card, int newSocket, int oldSocket) {
    const auto unit = as<const KDUnit>(Ref<const KDCard>(card));
    if (!unit || !isRecorded(card)) return;

    const TurnRecord& turn = getTurn();
    const auto placement = turn.getFirstMoveIdByCardId(unit->getId());
    // Both tests are needed: a unit from an earlier turn can have a move in this one too, such as
    // a promotion, and that is no placement to rewrite.
    if (placement && unit->getTurnsAlive() == 0 && !turn.userUsedFast) {
        rewritePlacement(*placement, mirrorSocket(newSocket));
    } else if (turn.userUsedFast || (oldSocket >= 0 && unit->getAbilityDefByKeyName(AbilitiesMng::SPECIAL_FAST))) {
        // Promotions and attachments recorded earlier keep their socket here, since they are
        // replayed before this step, while the unit still stands where it was.
        return recordFastMove(*unit, newSocket, oldSocket);
    }
    rewritePromotionsAndAttachments(*unit, mirrorSocket(newSocket));
}

void PvPConnectionMng::updateStoredBFCardWithAbilityLockTargetInfo(const KDCard& card, const std::string& target) {
    if (!isRecorded(card)) return;
    if (const auto moveId = getTurn().getFirstMoveIdByCardId(card.getId())) {
        getTurn().moves.at(*moveId).abilityLockTargetInfo = BoardCodes::targetForReceiver(target);
    }
}

void PvPConnectionMng::revertLastMovement() {
    // Erasing by number does nothing when the list has no such move.
    if (smPvPBattleData.save) getTurn().moves.erase(getTurn().getHighestMoveIdForSavedTurn());
}

void PvPConnectionMng::freezePlacements() {
    // Without moves there is no placement yet that a reseat could rewrite.
    if (smPvPBattleData.save && !smPvPBattleData.dataReady && !getTurn().moves.empty()) getTurn().userUsedFast = true;
}

void PvPConnectionMng::packageSaveObjForSending() {
    if (!smPvPBattleData.save || smPvPBattleData.dataReady) return;
    // Set before the connection is told, so that a second call returns at once, even one made from
    // within onTurnFinished.
    smPvPBattleData.dataReady = true;
    smPvPBattleData.ua = ServerConnection::getAccountId();
    printCurrentSaveData();
    InstanceMng::getServerConnection()->onTurnFinished();
}

void PvPConnectionMng::printCurrentSaveData() {
    KDDebug::debugTrace("** SAVE DATA:" + Date::now().toString() + " **");
    KDDebug::debugTrace(getTurn().toJson().dump());
    KDDebug::debugTrace("..**  END OF SAVE DATA **..");
}

}  // namespace brackmoor
