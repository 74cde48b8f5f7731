/*
 * Lets an order be dropped on a unit or a portrait and sees it through to its return to the deck.
 * A drop only opens the chooser of levels; the card is used up later, when `setAttachedToSocket`
 * is called with neither flag set. The level's cost is held by the battle engine in between, so it
 * must be read before it is reset to `NONE`.
 */
#include "game/model/board/card/KDAction.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

constexpr double FADE_DELAY_SECONDS = 0.2;
constexpr double FADE_SECONDS = 1;

}  // namespace

// Targets

bool KDAction::isCardAttachableToSocket(const Ref<KDCardSocket>& socket, bool /*showMessages*/) {
    // Tests only that a unit stands there. Whether a level can act on it is decided in
    // `checkIntersection`. The test for an empty socket comes first, because the parent card is
    // used right after it.
    return !socket->isEmpty() && socket->getParentCard()->isUnit();
}

// Each level adds its own targets, so a socket counts as playable if at least one level can use
// it.
void KDAction::highlightPlayableSocketsVector() {
    KDCard::highlightPlayableSocketsVector();
    for (const auto& level : getAbilities()) level->highlightPossibleTargetsForAbility();
}

bool KDAction::hasPlayableItems() {
    highlightPlayableSocketsVector();
    return !getPlayableSockets().empty() || !getPlayablePortraits().empty();
}

// The drop

void KDAction::performIntersectionTest() {
    if (!canCardBeMoved() || !getBattleSceneParent()) return;
    // The order matters: the first drop that takes the card ends the search, and the base class
    // gets its turn only if both fail.
    if (!dropOnOpposingUnit() && !dropOnPortrait()) KDCard::performIntersectionTest();
}

bool KDAction::dropOnOpposingUnit() {
    for (const auto& socket : getOverlappedSockets(getBattlefield(false))) {
        if (isCardAttachableToSocket(socket)) {
            checkIntersection(socket);
            return true;
        }
        // A portrait or a friendly unit may yet take it.
        showNotAbleToPlaceCardMessage();
    }
    return false;
}

// The chooser tests the action points, level by level.
bool KDAction::dropOnPortrait() {
    for (const auto& side : InstanceMng::getBattleEngine()->getUserBattleInfoCatalog()) {
        const auto portrait = side->getUserBattlePortrait();
        if (!portrait || !portrait->isTouchable() || !getStageBounds().intersects(portrait->getStageBounds())) continue;
        getBattleSceneParent()->openAbilitiesChooserPanel(this, side);
        SpecialFX::zoomOut(this);
        return true;
    }
    return false;
}

// Relies on the playable sockets gathered by `highlightPlayableSocketsVector`. A lack of points is
// reported before a wrong target, and the card is zoomed out in all three cases.
void KDAction::checkIntersection(const Ref<KDCardSocket>& socket) {
    if (!InstanceMng::getBattleEngine()->canPlayerDoMoreActions()) {
        refuseForLackOfPoints();
    } else if (std::ranges::find(getPlayableSockets(), socket) != getPlayableSockets().end()) {
        getBattleSceneParent()->openAbilitiesChooserPanel(this, socket->getParentCard());
    } else {
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_TARGET_NOT_ELEGIBLE"));
        unHighlightAllPlayableItems();
    }
    SpecialFX::zoomOut(this);
}

void KDAction::showNotAbleToPlaceCardMessage() {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_LOG_SOCKET_ORDER"));
}

// Its use

void KDAction::setAttachedToSocket(const Ref<KDCardSocket>& socket, Placement how) {
    leaveSocket(how);
    // Must run before the engine's chosen cost is reset below, since `completeUse` reads that cost
    // for the score and the payment.
    if (!how.reseat && !how.automated) completeUse();

    mAttachedToSocket = socket;
    if (how.reseat && socket && !socket->isBattlefieldSocket()) socket->setParentCard(this);
    if (!how.automated) InstanceMng::getBattleEngine()->setActionUpgradeCostSelected(BattleEngine::NONE);
}

void KDAction::completeUse() {
    const auto engine = InstanceMng::getBattleEngine();
    const int cost = engine->getActionUpgradeCostSelected();
    if (isScored({}) && getParentUserBattleInfo()->isOwnerBattleInfo()) {
        InstanceMng::getScoreMng()->trackAction(ScoreMng::getOrderAction(cost));
        InstanceMng::getTargetMng()->addCardPlayed(this);
    }
    // The card is back in the deck catalog at once; what fades is only its picture. It can't be
    // touched meanwhile, and retires after 0.2 + 1 = 1.2 seconds.
    detachCard();
    engine->notifyActionDone(cost);

    setTouchable(false);
    delayedCall(FADE_DELAY_SECONDS, this, &KDAction::fadeAway);
}

void KDAction::fadeAway() {
    fadeOut(FADE_SECONDS, {this, &KDAction::retire});
}

void KDAction::detachCard(bool keepOutOfDeck) {
    leaveBoard();
    if (!keepOutOfDeck) getParentUserBattleInfo()->addCardSkuToCatalogs(getCardDef()->getSku(), 1);
}

// Looking at an order gives up a level that was chosen but found nothing to act on.
void KDAction::setZoomedIn(bool zoomed) {
    mZoomedIn = zoomed;
    // Zooming out leaves the chosen level alone, and so does a zoom while there is no engine.
    const auto engine = InstanceMng::getBattleEngine();
    if (!zoomed || !engine) return;
    engine->setActionUpgradeCostSelected(BattleEngine::NONE);
    engine->resetUILock();
}

}  // namespace brackmoor
