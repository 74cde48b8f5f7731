/*
 * Moves a card between hand, battlefield and deck, and sets off what a move entails.
 * setAttachedToSocket is the centre: it leaves the old socket, takes the new one and, unless the
 * card is merely put back, goes on to completePlay, which scores, triggers abilities and reports
 * the action as done. Online, the owner's moves are recorded, either as a play or as a new
 * position for one already stored. detachCard and revertCardToActionDeck go the other way.
 */
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/KDSoundFXMng.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/pvp/BoardCodes.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/SpecialFX.h"

namespace brackmoor {
namespace {

// The opponent's card is left lying this long after it has landed, so that the player can see what hits them.
constexpr double OPPONENT_CARD_PAUSE_SECONDS = 0.35;

// Online the board is held meanwhile: a unit played before the advance would join it here, but not in the replay.
void advanceOnceLanded(const Ref<BattleEngine>& engine) {
    const bool holdsBoard = engine->isOnlineMatch() && engine->isOwnerTurn();
    if (holdsBoard) engine->abilityPickingLockUI();
    delayedCall(Config::getConfig()->getDefaultZoomOutTime(), engine, [engine, holdsBoard] {
        engine->performSupportToAttackMovement(true);
        // If an ability is waiting for a target, the hold is not lifted here.
        if (holdsBoard && !engine->getAbilityWaitingForTarget()) engine->resetUILock();
    });
}

}  // namespace

bool KDCard::isCardAttachableToSocket(const Ref<KDCardSocket>&, bool) {
    return false;
}

bool KDCard::canCardBeMoved() const {
    return !mIsOnBattlefield || (isOnSupportLane() && mTurnsAlive == 0);
}

bool KDCard::abilityAllowsMovement(const Ref<KDCardSocket>& socket) const {
    if (!hasAbility(AbilitiesMng::SPECIAL_FAST)) return false;
    if (!socket) return true;
    // On the battlefield a fast card may change column but not row; from the hand it may go to a
    // support socket. Asked without a socket, the method just tells whether the card is fast.
    return mIsOnBattlefield ? socket->getRowIndex() == mAttachedToSocket->getRowIndex() : socket->isSupportSocket();
}

void KDCard::setAttachedToSocket(const Ref<KDCardSocket>& socket, Placement how) {
    // All three are read before the card leaves its old socket, since they describe where it came
    // from.
    const bool recorded = checkIfNeedsToBeStoredInSaveObj(how);
    const auto oldCode = getOldSocketIndexCode();
    const int oldIndex = mAttachedToSocket ? mAttachedToSocket->getSocketIndex() : NO_ID;

    unHighlightAllPlayableItems();
    leaveSocket(how);
    mAttachedToSocket = socket;
    // A null socket just takes the card off its old one; mIsOnBattlefield stays as it was.
    if (!socket) return;

    socket->setParentCard(this);
    socket->deactivateHighlightTween();
    if (socket->isBattlefieldSocket()) {
        // This gives the card its mBFId, the lowest free key among the side's fight cards, so it
        // comes before the card joins them.
        setIsOnBattlefield(true, isEnemyCard());
        mParentUserBattleInfo->setFightCardOnBattlefield(this);
    }
    if (!how.reseat) completePlay(how);

    if (recorded) {
        PvPConnectionMng::storeBFCard(*this, oldCode, socket->getSocketIndex());
    } else if (!how.automated && !how.forced && socket->isBattlefieldSocket()) {
        recordRectification(oldIndex);
    }
}

void KDCard::completePlay(Placement how) {
    const auto engine = InstanceMng::getBattleEngine();
    const double landing = Config::getConfig()->getDefaultZoomOutTime();
    if (isScored(how)) {
        InstanceMng::getScoreMng()->trackAction(ScoreMng::PLAY_UNIT);
        InstanceMng::getTargetMng()->addCardPlayed(this);
    }

    const auto abilities = getCompositeAbilitiesVector();
    const bool picks = hasTargetSelectionAbilities();
    const bool ready =
        std::ranges::any_of(abilities, [](const auto& each) { return each->canBeExecutedAndHasTargets(); });
    // Abilities that pick no target are triggered without a check here. If the card has some that
    // pick, at least one ability must be able to run and have targets.
    if (!abilities.empty() && (!picks || ready)) {
        if (how.automated || (engine->isOnlineMatch() && !engine->isOwnerTurn())) {
            delayedCall(landing + OPPONENT_CARD_PAUSE_SECONDS, this, &KDCard::triggerOnAttachedAbilities);
        } else {
            triggerOnAttachedAbilities();
        }
    }

    // A card that picks a target is paid for when it has picked.
    if (!mBattleSceneParent || (picks && ready)) return;
    // Also reached by a card that would pick but has no target, so that one is paid for at once.
    engine->notifyActionDone();
    delayedCall(landing, InstanceMng::getSoundFXMng(), &KDSoundFXMng::playCardSound, Ref<KDCard>(this),
                KDSoundFXMng::CARD_MOVED_TO_BF);
}

// The engine's own move up is not recorded: the other device makes it too.
void KDCard::recordRectification(int oldSocketIndex) {
    const auto engine = InstanceMng::getBattleEngine();
    if (!engine->isOnlineMatch() || !engine->isOwnerTurn()) return;

    const bool fastMove = abilityAllowsMovement(mAttachedToSocket) && !engine->isMovingCardsFromSupportToAttack();
    if (mTurnsAlive == 0 || fastMove) {
        PvPConnectionMng::updateStoredBFCardWithNewPosition(*this, mAttachedToSocket->getSocketIndex(), oldSocketIndex);
    }
}

void KDCard::triggerOnAttachedAbilities() {
    const auto engine = InstanceMng::getBattleEngine();
    const auto config = Config::getConfig();

    // A negative count is taken as 0. With a count of 3 and 0.5 seconds for each, both checks wait
    // 1.5 seconds, until the animations have had their time.
    const double busy = std::max(engine->triggerCardAbilities(this), 0) * config->getDefaultAbilityAnimDuration();
    delayedCall(busy, engine, &BattleEngine::checkCardsKilledInCombat, false);
    delayedCall(busy, engine, &BattleEngine::checkIfBattleOver, false);

    if (hasAbility(AbilitiesMng::SPECIAL_SCOUTDIVISION)) advanceOnceLanded(engine);
    if (hasAbility(AbilitiesMng::SPECIAL_MERCENARY)) performMercenaryOps();
}

// A mercenary gives an action point to a side that is behind, unless that side has extra points already.
void KDCard::performMercenaryOps() {
    const Ref<UserBattleInfo> side = mParentUserBattleInfo;
    if (!side) return;

    const auto engine = InstanceMng::getBattleEngine();
    const auto level = engine->getLevelDef();
    const int perTurn = engine->isOwnerTurn() ? level->getActionPointsPerTurn() : level->getAIActionPointsPerTurn();
    // With 3 points per turn and 3 left, a side with the lower HP goes to 4; a second mercenary
    // then finds 4 above 3 and adds nothing. Equal HP does not count as behind.
    if (side->getHP() < engine->getWaitingSide()->getHP() && side->getActionPointsLeft() <= perTurn) {
        side->setActionPointsLeft(side->getActionPointsLeft() + 1);
        engine->getBattleScreen()->updateActionPointsLeft();
    }
}

void KDCard::leaveSocket(Placement how) {
    const Ref<KDCardSocket> socket = mAttachedToSocket;
    // The computer's hand has no sockets.
    if (how.automated || (socket && !socket->isBattlefieldSocket())) {
        mParentUserBattleInfo->removeCardFromPlayableCardsCatalog(this);
    }
    // Another card may have taken the socket since, and must not be thrown out of it.
    if (socket && socket->getParentCard() == this) socket->setParentCard(nullptr);
}

void KDCard::leaveBoard() {
    const bool enemy = isEnemyCard();
    const Ref<KDCardSocket> socket = std::exchange(mAttachedToSocket, nullptr);
    if (socket && socket->getParentCard() == this) socket->setParentCard(nullptr);
    if (mIsOnBattlefield) setIsOnBattlefield(false, enemy);
}

void KDCard::detachCard(bool keepOutOfDeck) {
    // Taken out of the fight cards while it still has its mBFId, which leaveBoard resets.
    mParentUserBattleInfo->removeFightCardFromBattlefield(this);
    leaveBoard();
    if (!keepOutOfDeck) mParentUserBattleInfo->addCardSkuToCatalogs(mCardDef->getSku(), 1);
}

void KDCard::setIsOnBattlefield(bool onBattlefield, bool enemy) {
    mIsOnBattlefield = onBattlefield;
    if (!onBattlefield) {
        mBFId = NO_ID;
        if (!enemy) mId = NO_ID;
        return;
    }

    // The player's own card keeps its number while it moves about the battlefield, and gives it up
    // on leaving. An enemy card's mId is not touched in either case.
    if (!enemy && mId == NO_ID) {
        const auto engine = InstanceMng::getBattleEngine();
        mId = engine->getCardId();
        engine->addCardsCount();
    }
    if (mBFId == NO_ID) {
        mBFId = DictionaryUtils::getLowestAvailableKeyOnDictionary(mParentUserBattleInfo->getFightCards());
    }
}

void KDCard::revertCardToActionDeck() {
    if (InstanceMng::getBattleEngine()->isOnlineMatch()) PvPConnectionMng::revertLastMovement();

    // A card of an earlier turn may find its slot dealt to another. It goes where the hand is about to go.
    const auto& hand = mParentUserBattleInfo->getPlayableCardsCatalog();
    // If the slot is taken, the card's sku goes back to the catalogs and the card is taken apart.
    // If it is free, detachCard keeps the sku out, since the card itself returns to the hand.
    const bool slotTaken = hand.contains(mPlayableCardId) && hand.at(mPlayableCardId) != this;
    detachCard(!slotTaken);
    if (slotTaken) return removeCardElemsFromDisplayList();

    mParentUserBattleInfo->addPlayableCard(this);
    const auto& sockets = mBattleSceneParent->getOwnerSideDeckSocketCatalog();
    // detachCard has left the card without a socket, so leaveSocket does not take it out of the
    // hand it has just joined. With reseat this does not count as a play: no score, no abilities,
    // nothing stored.
    setAttachedToSocket(KDBattleScreen::getCardSocketByIndex(mPlayableCardId, sockets), {.reseat = true});
    SpecialFX::zoomOut(this);
}

bool KDCard::isScored(Placement how) const {
    return !how.automated && !InstanceMng::getBattleEngine()->isPvPMatch();
}

bool KDCard::checkIfNeedsToBeStoredInSaveObj(Placement how) const {
    const auto engine = InstanceMng::getBattleEngine();
    // mAttachedToSocket is still the old socket here, so a card that comes from no socket is not
    // stored as a play.
    return !how.reseat && !how.automated && engine && engine->isOnlineMatch() && engine->isOwnerTurn() &&
           mAttachedToSocket;
}

std::string KDCard::getOldSocketIndexCode() const {
    if (!mAttachedToSocket) return "";
    const int index = mAttachedToSocket->getSocketIndex();
    return mAttachedToSocket->isBattlefieldSocket() ? BoardCodes::battlefieldSocket(index)
                                                    : BoardCodes::handSocket(index);
}

}  // namespace brackmoor
