/*
 * Turns a press of the button into the start of an attack. A press is first checked against the
 * turn, a pending attack, the connection and running card animations. Then it either opens a
 * question, when points and playable cards are left, or attacks at once. An agreed question comes
 * back through onAttackConfirmed and takes the delayed path, which locks the screen for a short
 * pause before the engine changes state. The alarm layer behind the button blinks on its own
 * account, driven by updateVisualHighlights.
 */
#include "game/view/battle/hud/KDAttackButton.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/battle/KDBattleScreenPvP.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/battle/hud/ActionPointsCounter.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {
namespace {

/// How faint the button is while it cannot be pressed.
constexpr double UNUSABLE_ALPHA = 0.75;
constexpr double BLINK_SECONDS = 1;
constexpr double ATTACK_DELAY_SECONDS = 0.75;

Ref<ActionPointsCounter> getCounterOfSideToMove(const BattleEngine& engine) {
    return engine.getBattleScreen()->getActionPointsCounter(engine.isOwnerTurn());
}

// Does nothing while assets or another popup are loading, so quick presses cannot stack up
// questions. The counter's pulse started here is stopped in performCommonOpsBeforeAttacking.
void askBeforeWastingPoints(const Ref<BattleEngine>& engine) {
    const auto popups = InstanceMng::getPopupMng();
    if (Root::assets()->isLoading() || popups->isPopupLoading()) return;
    popups->openActionPointsLeftPopup(TextManager::getText("TID_GEN_ACTION_NOT_USED"), engine);
    getCounterOfSideToMove(*engine)->startZoomTransition();
}

}  // namespace

KDAttackButton::KDAttackButton() {
    const auto panel = addNew<KDImage>("attack_button_panel");

    mAlarmLayer = addNew<KDImage>("attack_button_alert");
    mAlarmLayer->alignPivot();
    mAlarmLayer->setPosition(panel->getWidth() / 2, panel->getHeight() / 2);
    mAlarmLayer->setTouchable(false);
    mAlarmLayer->setVisible(false);

    const auto up = Root::assets()->getTexture("attack_button_2");
    mButton = addNew<KDButton>(up, "", Root::assets()->getTexture("attack_button_3"), false, nullptr, up);
    mButton->setPosition(panel->getWidth() * 0.47, panel->getHeight() / 2);
    mButton->addEventListener(Event::TRIGGERED, this, &KDAttackButton::onTriggered);
}

void KDAttackButton::dispose() {
    Tweens::killTweensOf(mAlarmLayer);
    // Without this, an attack still waiting out its pause would call into a disposed button.
    Tweens::killDelayedCallsOf(*this);
    Component::dispose();
}

bool KDAttackButton::isEnabled() const {
    return mButton->isEnabled();
}

void KDAttackButton::setEnabled(bool enabled) {
    mButton->setEnabled(enabled);
    mButton->setAlpha(enabled ? 1 : UNUSABLE_ALPHA);
}

bool KDAttackButton::requireConnection(const BattleEngine& engine) {
    // Matches that are not online pass without a look at the connection.
    if (!engine.isOnlineMatch() || Utils::smInternetAvailable) return true;
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_CONNECTION_REQUIRED"));
    return false;
}

void KDAttackButton::onTriggered() {
    const auto engine = InstanceMng::getBattleEngine();
    const auto screen = engine->getBattleScreen();
    if (!screen->isLocalPlayerMoving() || isAttackPending() || !requireConnection(*engine)) return;

    screen->unHighlightAllSockets();
    if (screen->areCardAnimsON()) return KDDebug::debugTrace("Wait until the card anims are over");

    InstanceMng::getLogPanel()->removeLog();
    // Both conditions must hold for the question: with 2 points left but no card that can be
    // played, nothing would be wasted and the attack starts at once.
    if (engine->canPlayerDoMoreActions() && !engine->getSideToMove()->getPlayableCardsCatalog().empty()) {
        askBeforeWastingPoints(engine);
    } else {
        performCommonOpsBeforeAttacking();
    }
    updateVisualHighlights(true);
}

void KDAttackButton::onAttackConfirmed() {
    const auto engine = InstanceMng::getBattleEngine();
    // The answer can come after the turn has passed on; then no attack starts and the screen is
    // just unlocked.
    if (!engine->getBattleScreen()->isLocalPlayerMoving()) return engine->getBattleScreen()->lockUI(false);
    if (requireConnection(*engine)) performCommonOpsBeforeAttacking(true);
}

bool KDAttackButton::isAttackPending() const {
    // Covers both stages, a scheduled confirmation and the pause after it, so that onTriggered
    // refuses presses throughout and one turn does not start two attacks.
    return Tweens::hasDelayedCallTo({this, &KDAttackButton::onAttackConfirmed}) ||
           Tweens::hasDelayedCallTo({this, &KDAttackButton::startDelayedAttack});
}

void KDAttackButton::performCommonOpsBeforeAttacking(bool delayed) {
    const auto engine = InstanceMng::getBattleEngine();
    const auto screen = engine->getBattleScreen();
    // Online, the owner's moves are closed before the engine changes state, on the immediate and
    // the delayed path alike.
    if (engine->isOnlineMatch()) as<KDBattleScreenPvP>(screen)->closeOwnerMoves();
    screen->enableBoostsPanel(false);
    getCounterOfSideToMove(*engine)->stopZoomTransition();
    if (!delayed) return engine->changePlayersState();

    // A move begun during the pause would run on into the attack.
    screen->lockUI(true);
    delayedCall(ATTACK_DELAY_SECONDS, this, &KDAttackButton::startDelayedAttack);
}

void KDAttackButton::startDelayedAttack() {
    const auto engine = InstanceMng::getBattleEngine();
    // In an online match the lock set before the pause is not lifted here.
    if (!engine->isOnlineMatch()) engine->getBattleScreen()->lockUI(false);
    engine->changePlayersState();
}

void KDAttackButton::updateVisualHighlights(bool force) {
    const auto engine = InstanceMng::getBattleEngine();
    Tweens::killTweensOf(mAlarmLayer);
    // A blink killed halfway leaves the layer partly faded, so the next one must start again from
    // full strength.
    mAlarmLayer->setAlpha(ALPHA_SHOWN);

    // Blinking needs a local turn with no action left; force overrides both and leaves the layer
    // hidden.
    const bool blinks = !force && !engine->canPlayerDoMoreActions() && engine->isLocalTurn();
    mAlarmLayer->setVisible(blinks);
    if (blinks) SpecialFX::tweenToAlpha(mAlarmLayer, ALPHA_HIDDEN, BLINK_SECONDS, SpecialFX::ENDLESS);
}

}  // namespace brackmoor
