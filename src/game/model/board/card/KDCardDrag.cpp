/*
 * Turns touches on a card into taps, drags and drops. onTouch() hands movement to drag(), which
 * lifts the card once the finger has gone far enough, and the end of a touch to release(), which
 * picks a target, zooms in or looks for a socket. A drop ends in checkIntersection() or
 * onNoIntersectionFound(), and both send the picture off through SpecialFX::zoomOut(). Here only
 * cardTweeningOver() clears mIsMoving, so a card that was let go still counts as moving until it
 * has come to rest.
 */
#include <algorithm>
#include <cmath>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDSoundFXMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/pvp/BoardCodes.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/cards/KDCardShadow.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/Look.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

// A dragged card leans into its movement, and rights itself a little on every frame. Radians.
constexpr double TILT_PER_STEP = 0.01;
constexpr double MAX_TILT = 0.04;
// From the full tilt of 0.04 it takes eight frames to stand upright again.
constexpr double TILT_RECOVERY = 0.005;

// No finger and no mouse rests perfectly still: a touch that stays this close to where it began is a tap.
constexpr double TREMBLE = 4;

}  // namespace

void KDCard::addEventListeners() {
    addEventListener(TouchEvent::TOUCH, this, &KDCard::onTouch);
    addEventListener(Event::ENTER_FRAME, this, &KDCard::onEnterFrame);
}

void KDCard::onEnterFrame() {
    const double tilt = getSkewX();
    // Takes off no more than the tilt itself, so the card stops at exactly 0 and does not swing
    // past it: 0.04 becomes 0.035, and 0.003 becomes 0.
    setSkewX(tilt - std::clamp(tilt, -TILT_RECOVERY, TILT_RECOVERY));

    if (!mUpdateShadow || !mShadow || !mShadow->isVisible()) return;
    mShadow->setSkewX(getSkewX());
    mShadow->setScaleX(getScaleX());
    mShadow->setScaleY(getScaleY());
    mShadow->setPosition(getX() - mShadow->getOffsetToMoveX(), getY() + mShadow->getOffsetToMoveY());
}

void KDCard::onTouch(TouchEvent& event) {
    unflatten();
    // A card outside a battle has no screen and skips the engine's check.
    if (mBattleSceneParent && !InstanceMng::getBattleEngine()->canPerformUIActions()) return onTouchOutOfTurn(event);
    // A card that is gliding back ignores the finger until the glide is over.
    if (mDisableIntersections && Tweens::isTweening(this)) return;

    if (event.getTouch(this, TouchPhase::Began)) {
        // Each touch measures its travel from zero, or the trembling of earlier taps would add up
        // to a drag.
        mTravelBeforeDrag = {};
        InstanceMng::getLogPanel()->removeLog();
    }
    // drag() sets mIsMoving further down, so the sockets light up with the first touch event after
    // the drag has begun.
    if (mIsMoving && !mPlayableSocketsHighlighted) highlightPlayableSocketsVector();

    // The movement is measured in the parent's space, the one that setPosition() works in.
    if (const auto touch = event.getTouch(this, TouchPhase::Moved); touch && canBeMoved()) {
        drag(touch->getMovement(*getParent()));
    }
    if (const auto touch = event.getTouch(this, TouchPhase::Ended)) release(*touch);

    if (!Utils::isMobile() && !mIsMoving) setAlpha(event.isHovering(this) && !mZoomedIn ? HOVER_ALPHA : 1);
}

void KDCard::onTouchOutOfTurn(TouchEvent& event) {
    const auto engine = InstanceMng::getBattleEngine();
    if (mIsMoving) {
        // The turn ran out in the middle of a drag.
        const bool letGo = event.getTouch(this, TouchPhase::Ended) && !mDisableIntersections;
        if (letGo && mIsOnBattlefield) onNoIntersectionFound();
        return;
    }

    // Taps still zoom in during this one stage of an online match, so the player can read cards
    // while waiting.
    const bool waitingForOpponent =
        engine->isOnlineMatch() &&
        engine->getPlayersStateId() == BattleEngine::STATE_OPPONENT_RECEIVING_CARDS_FROM_DECK;
    if (waitingForOpponent && event.isSingleTap(this) && canZoomIn()) {
        notifyCardSelected();
        SpecialFX::zoomIn(this);
    }
}

// Whether a finger may drag the card at all. The rules' own question, canCardBeMoved(), is asked
// only at the drop, so a card with nowhere to go can still be picked up.
bool KDCard::canBeMoved() const {
    const auto engine = InstanceMng::getBattleEngine();
    return engine && mBattleSceneParent && !mZoomedIn && !isEnemyCard() && !engine->getAbilityWaitingForTarget();
}

// One card at a time: while the selected card is zoomed in or moving, no other opens.
bool KDCard::canZoomIn() const {
    if (!mBattleSceneParent || mZoomedIn || Root::assets()->isLoading()) return false;
    const auto& selected = mBattleSceneParent->getSelectedCard();
    return !selected || !(selected->isZoomedIn() || selected->isMoving());
}

void KDCard::drag(Point step) {
    if (!mIsMoving) {
        // Steps are saved up until their sum is longer than TREMBLE, then applied at once, so that
        // the card catches up with the finger. Steps of 3 and 2 to the right: 3 is held back, then
        // 5 passes the limit and the card moves by 5.
        mTravelBeforeDrag = mTravelBeforeDrag + step;
        if (mTravelBeforeDrag.length() <= TREMBLE) return;
        step = std::exchange(mTravelBeforeDrag, {});
    }

    setPosition(getX() + step.x, getY() + step.y);
    if (!mUpdateShadow) lift();
    if (!mIsMoving) {
        getParent()->addChild(this);
        InstanceMng::getSoundFXMng()->playCardSound(this, KDSoundFXMng::CARD_SELECTED);
    }
    mIsMoving = true;
    // The drag takes over from any glide, so the next release tests for sockets again.
    mDisableIntersections = false;

    mCardPressedAndMoving = step.x != 0;
    if (mCardPressedAndMoving) {
        setSkewX(std::clamp(getSkewX() + (step.x >= 1 ? TILT_PER_STEP : -TILT_PER_STEP), -MAX_TILT, MAX_TILT));
    }
}

// A card from the hand grows to the size that it will have on the battlefield.
void KDCard::lift() {
    // Socket 0 stands for the size of them all: a socket 120 wide and a card 80 wide give a scale
    // of 1.5. Without that socket, the usual slight lift is used.
    const auto model = KDBattleScreen::getCardSocketByIndex(0, mBattleSceneParent->getOwnerBFSocketCatalog());
    const double scale =
        mIsOnBattlefield || !model ? DEFAULT_SCALE_FACTOR_CARDS_ELEVATION : model->getWidth() / getWidth();
    requestShowShadow(scale, true, DEFAULT_MOVE_ELEVATED_CARD_TIME, false);
}

void KDCard::release(const Touch& touch) {
    mCardPressedAndMoving = false;
    if (touch.tapCount == 1 && !mIsMoving) {
        // While an ability waits for its target, a tap on a battlefield card answers it and does
        // not zoom in.
        if (mIsOnBattlefield && InstanceMng::getBattleEngine()->getAbilityWaitingForTarget()) return pickAsTarget();
        // Leaves before notifyCardSelected(), so a refused zoom does not change which card is
        // selected.
        if (!canZoomIn()) return;
        SpecialFX::zoomIn(this);
    }

    notifyCardSelected();
    if (mIsMoving && !mDisableIntersections) performIntersectionTest();
}

void KDCard::pickAsTarget() {
    // The record is written first, while the card still stands on its socket: the ability's effect
    // could take it off, and the index with it.
    if (checkIfNeedsToBeStoredInSaveObj()) {
        const auto picker = InstanceMng::getBattleEngine()->getAbilityWaitingForTarget()->getParentCard();
        PvPConnectionMng::updateStoredBFCardWithAbilityLockTargetInfo(
            *picker,
            BoardCodes::cardTarget(mParentUserBattleInfo->isOwnerBattleInfo(), mAttachedToSocket->getSocketIndex()));
    }
    onAbilityWaitingTriggered();
}

void KDCard::onAbilityWaitingTriggered() {
    InstanceMng::getBattleEngine()->getAbilityWaitingForTarget()->onTargetSelected(AbilityTargets{Ref<KDCard>(this)});
}

void KDCard::notifyCardSelected() {
    if (mBattleSceneParent) mBattleSceneParent->setSelectedCard(this);
}

// Bounds are compared in stage space, because cards and sockets may have different parents.
// Sockets that only touch an edge cover no area and are left out, and so is the card's own socket.
// Equal areas keep the order of the map.
Sockets KDCard::getOverlappedSockets(const SocketMap& sockets) const {
    const auto coveredArea = [bounds = getStageBounds()](const Ref<KDCardSocket>& socket) {
        const auto covered = bounds.intersection(socket->getStageBounds());
        return covered.width * covered.height;
    };

    Sockets overlapped;
    for (const auto& [index, socket] : sockets) {
        if (coveredArea(socket) > 0 && socket->getParentCard() != this) overlapped.push_back(socket);
    }
    std::ranges::stable_sort(overlapped, std::greater<>(), coveredArea);
    return overlapped;
}

// Takes the most covered socket that accepts the card, not simply the most covered one. If the
// first refuses, the next gets its turn.
Ref<KDCardSocket> KDCard::findDropSocket() {
    for (const auto& socket : getOverlappedSockets(getBattlefield())) {
        if (isCardAttachableToSocket(socket)) return socket;
    }
    return nullptr;
}

void KDCard::performIntersectionTest() {
    if (mBattleSceneParent && canCardBeMoved()) {
        // This search asks the sockets silently. Only when all have refused is the most covered
        // one asked again, with messages on.
        if (const auto socket = findDropSocket()) return checkIntersection(socket);

        // The socket that the player aimed at explains the refusal.
        const auto refusing = getOverlappedSockets(getBattlefield());
        if (!refusing.empty()) isCardAttachableToSocket(refusing.front(), true);
    }
    if (!mIsOnBattlefield) showNotAbleToPlaceCardMessage();
    onNoIntersectionFound();
}

// A change of mind costs nothing, so it goes through even with no action points left.
void KDCard::checkIntersection(const Ref<KDCardSocket>& socket) {
    const bool reseat = isCardSocketRectification();
    if (reseat || InstanceMng::getBattleEngine()->canPlayerDoMoreActions()) {
        setAttachedToSocket(socket, {.reseat = reseat});
    } else {
        refuseForLackOfPoints();
    }
    // Needed in both cases, since setAttachedToSocket() changes only the rules' state: the picture
    // has yet to travel, to the new socket or back to the old one.
    SpecialFX::zoomOut(this);
}

// Needs a battle screen, as the counter belongs to it.
void KDCard::refuseForLackOfPoints() {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_LOG_ACTION"));
    mBattleSceneParent->showNotEnoughAPEffect();
    unHighlightAllPlayableItems();
}

void KDCard::showNotAbleToPlaceCardMessage() {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_LOG_SOCKET_UNIT"));
}

void KDCard::onNoIntersectionFound() {
    SpecialFX::zoomOut(this);
    unHighlightAllPlayableItems();
}

// Ends the move and makes the card ready for the next one. The shadow is hidden and put back in
// place rather than thrown away. A card without a socket makes the sound of the action deck.
void KDCard::cardTweeningOver(bool playSound) {
    if (playSound) {
        const bool onBattlefield = mAttachedToSocket && mAttachedToSocket->isBattlefieldSocket();
        SoundManager::getInstance().playSound(
            onBattlefield ? Constants::SOUND_CARD_TO_BF : Constants::SOUND_CARD_TO_ACTION_DECK, SoundManager::TYPE_SFX);
    }
    mIsMoving = false;
    mDisableIntersections = false;
    mUpdateShadow = false;
    if (mShadow) {
        mShadow->setVisible(false);
        mShadow->setOnDefaultPos();
    }
    checkSummonCooldownFilter();
}

}  // namespace brackmoor
