/*
 * Works out where a card may go on the battlefield and which cards it faces, starting from the
 * socket it lies on. getSocketOfColumn finds the socket in a given row of the same column and
 * side, and the questions about lanes, neighbours and moves build on it. For a card without a
 * socket these come out null, false or empty.
 */
#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"

namespace brackmoor {
namespace {

// Rows count down the screen, so the attack lanes are the owner's upper row and the opponent's lower one.
constexpr int UPPER_ROW = 0;
constexpr int LOWER_ROW = 1;

bool isFree(const Ref<KDCardSocket>& socket) {
    return socket && socket->isEmpty();
}

const SocketMap& getBattlefieldOf(const UserBattleInfo& side) {
    const auto screen = InstanceMng::getBattleEngine()->getBattleScreen();
    return side.isOwnerBattleInfo() ? screen->getOwnerBFSocketCatalog() : screen->getOpponentBFSocketCatalog();
}

}  // namespace

const SocketMap& KDCard::getBattlefield(bool toMove) const {
    const auto engine = InstanceMng::getBattleEngine();
    return getBattlefieldOf(toMove ? *engine->getSideToMove() : *engine->getWaitingSide());
}

bool KDCard::isOnSupportLane() const {
    return mAttachedToSocket && mAttachedToSocket->isSupportSocket();
}

Ref<KDCardSocket> KDCard::getSocketOfColumn(int row) const {
    if (!mAttachedToSocket) return nullptr;
    for (const auto& [index, socket] : getBattlefieldOf(*mParentUserBattleInfo)) {
        if (socket->getRowIndex() == row && socket->getColumnIndex() == mAttachedToSocket->getColumnIndex()) {
            return socket;
        }
    }
    return nullptr;
}

Ref<KDCardSocket> KDCard::getEmptyAttackSocketForSupportCard() const {
    // The socket is returned occupied or not: the move checks test it with isFree, while
    // getAttackLaneCard needs the occupied one. With an enemy seat the attack lane is row 1,
    // otherwise row 0.
    return getSocketOfColumn(hasEnemySeat() ? LOWER_ROW : UPPER_ROW);
}

Ref<KDCardSocket> KDCard::getEmptySupportSocketForAttackCard() const {
    return getSocketOfColumn(hasEnemySeat() ? UPPER_ROW : LOWER_ROW);
}

bool KDCard::isMovableToAttackLane(bool forced) {
    // The cooldown is tested below even for a forced move, so this has to come first.
    if (forced) updateSummonCooldown(0);

    // A slow card waits for mTurnsAlive to reach 2 instead of 1.
    const int turnsToWait = hasAbility(AbilitiesMng::SPECIAL_SLOW) ? 2 : 1;
    const bool ready = forced || (mTurnsAlive >= turnsToWait && !isKeptBack());
    return ready && mIsOnBattlefield && isOnSupportLane() && isFree(getEmptyAttackSocketForSupportCard()) &&
           !isOnSummonCooldown() && !hasAbility(AbilitiesMng::SPECIAL_SIEGE);
}

bool KDCard::isMovableFromAttackLaneToSupportLane() const {
    return mIsOnBattlefield && !isOnSupportLane() && isFree(getEmptySupportSocketForAttackCard());
}

Cards KDCard::getAdjacentCards() const {
    Cards adjacent;
    if (!mAttachedToSocket) return adjacent;
    // With rows 0 and 1, one of the two steps finds no socket: from row 0, -1 gives null and 1
    // gives the other lane.
    for (const int step : {-1, 1}) {
        const auto socket = getSocketOfColumn(mAttachedToSocket->getRowIndex() + step);
        if (socket && !socket->isEmpty()) adjacent.push_back(socket->getParentCard());
    }
    return adjacent;
}

Ref<KDCard> KDCard::getAttackLaneCard() const {
    const auto socket = isOnSupportLane() ? getEmptyAttackSocketForSupportCard() : nullptr;
    return socket ? socket->getParentCard() : nullptr;
}

Cards KDCard::getEligibleToAttackCards(bool defending) const {
    const auto engine = InstanceMng::getBattleEngine();
    if (!engine || !mAttachedToSocket) return {};

    // A defender looks at the side to move, an attacker at the waiting side. Blocking matters to
    // the attacker alone, hence the filter below.
    const auto facing = defending ? engine->getSideToMove() : engine->getWaitingSide();
    auto cards = BattleEngine::getBFCardsByColumnIndex(mAttachedToSocket->getColumnIndex(), facing->getFightCards());
    if (!defending) std::erase_if(cards, [this](const auto& card) { return !canBeBlockedBy(*card); });
    return cards;
}

Ref<KDCard> KDCard::getAttackableCard(bool attackLane, const std::optional<Cards>& candidates, bool defending) const {
    for (const auto& card : candidates ? *candidates : getEligibleToAttackCards(defending)) {
        // With attackLane true this picks the first card that is not on a support lane. An empty
        // list of candidates gives null, while no list at all makes the card look up its own.
        if (card->isOnSupportLane() != attackLane) return card;
    }
    return nullptr;
}

}  // namespace brackmoor
