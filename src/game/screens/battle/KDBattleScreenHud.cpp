// KDBattleScreen: keeping the HUD up to date, and the turn banner.

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/BoostDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/battle/hud/ActionPointsCounter.h"
#include "game/view/battle/hud/BloodScreen.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/battle/hud/KDObjectivesPanel.h"
#include "game/view/battle/hud/KDTurnsCounter.h"
#include "game/view/battle/hud/TurnPanel.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/KDImage.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

// Counted from the start of the fade-in, because displayTurnMessage sets the call right after
// starting it.
constexpr double BANNER_HOLD_SECONDS = 1;
constexpr double PAUSE_AFTER_BANNER_SECONDS = 0.1;

/// The cover under the banner is only there to catch taps.
constexpr double BANNER_COVER_ALPHA = 0.0001;

}  // namespace

// Counters and objectives

void KDBattleScreen::showObjectivesPanel() {
    if (!mOwnerActionPointsCounter) createActionPointsCounters();
    // Forced, because an ordinary update touches just the side to move, and a fresh counter of the
    // other side would have no figure until its turn came.
    updateActionPointsLeft(true);
    updateObjectivesProgress();
}

void KDBattleScreen::showAttackButton() {
    if (!mAttackButton) createAttackButton();
    // The button is built once, but whether it can be pressed is worked out again on each call, so
    // callers use this method to refresh it as well.
    mBattleEngine->enableAttackButton(isLocalPlayerMoving() && !mBattleEngine->isBattleOver());
}

// This screen answers with the owner's counter whichever side is asked for. The PvP screen
// overrides it to tell the sides apart.
Ref<ActionPointsCounter> KDBattleScreen::getActionPointsCounter(bool /*isOwner*/) const {
    return mOwnerActionPointsCounter;
}

void KDBattleScreen::updateActionPointsLeft(bool force) {
    // Both counters are created together, so the check on the owner's covers the opponent's too.
    if (!mOwnerActionPointsCounter) return;
    const bool isOwnerTurn = mBattleEngine->isOwnerTurn();
    if (force || isOwnerTurn) {
        mOwnerActionPointsCounter->updateActionPointsLeft(mBattleEngine->getOwnerBattleInfo()->getActionPointsLeft());
    }
    if (force || !isOwnerTurn) {
        mOpponentActionPointsCounter->updateActionPointsLeft(
            mBattleEngine->getOpponentBattleInfo()->getActionPointsLeft());
    }
}

// The count includes the turn being played.
void KDBattleScreen::updateCurrentTurnsTextfield() {
    // There is no counter on a level without a turn limit; see createTurnsCounter.
    if (!mTurnsCounter) return;
    const int limit = InstanceMng::getTargetMng()->getCurrentLevelRequiredTurns();
    // With a limit of 10, turn id 3 shows 8 and turn id 10 shows 1.
    mTurnsCounter->updateCounterAmount(std::to_string(limit + 1 - mBattleEngine->getCurrentTurnId()));
}

void KDBattleScreen::updateObjectivesProgress() {
    if (!mObjectivesPanel) return;
    const auto targets = InstanceMng::getTargetMng();
    const auto objectives = targets->getObjectivesCatalog(mBattleEngine->getLevelDef());

    // The main objective goes in under its own key and in capitals. The level's other objectives
    // follow, and one of them may fill several rows.
    mObjectivesPanel->setObjectivesText(
        TargetMng::MAIN_SUBOBJECTIVE,
        {.sku = TargetMng::MAIN_SKU, .text = toUpperCase(targets->getMainObjectiveText())});
    for (const auto& [kind, required] : objectives) {
        for (const auto& row : TargetMng::getObjectiveText(required, kind, false)) {
            mObjectivesPanel->setObjectivesText(kind, row);
        }
    }
}

// Boosts

void KDBattleScreen::enableBoostsPanel(bool enabled) {
    for (const auto& item : mBoostsItems) {
        const auto boost = item->getBoostDef();
        // Boosts that are not permanent simply follow the flag. A permanent one must also be
        // usable by the engine's account, which is asked only when the panel is being enabled.
        item->setEnabled(enabled && (!boost->isPermanent() || mBattleEngine->canBoosterBeUsed(boost->getSku())));
    }
}

void KDBattleScreen::refreshBoostsPanelAmounts() {
    for (const auto& item : mBoostsItems) item->updateAmount();
}

// Effects

void KDBattleScreen::showInvulnerableShield(bool show) {
    // The portrait is missing until createPortraits has run.
    if (mOwnerPortrait) mOwnerPortrait->setPlayerInvulnerable(show);
}

void KDBattleScreen::showBloodScreenEffect() {
    // Built on first use with the background's width, then kept and triggered again.
    if (!mBloodScreen) mBloodScreen = make<BloodScreen>(mBG->getWidth());
    mBloodScreen->trigger();
    addChild(mBloodScreen);
}

void KDBattleScreen::showNotEnoughAPEffect() {
    if (!mBattleEngine) return;
    // Online the shortage shown is the owner's, whoever is to move. On one device it belongs to
    // the side whose turn it is.
    const auto counter = getActionPointsCounter(mBattleEngine->isOnlineMatch() || mBattleEngine->isOwnerTurn());
    if (counter) counter->triggerNotEnoughAPAnim();
}

// The turn banner

void KDBattleScreen::displayTurnMessage(const std::string& textOrId, const std::string& fontName) {
    // The cover goes in before the panel, so that the panel ends up above it.
    createTranslucentBG(true, BANNER_COVER_ALPHA);
    if (!mTurnPanel) mTurnPanel = make<TurnPanel>();
    mTurnPanel->setPosition(stageWidth() / 2, stageHeight() / 2);
    addChild(mTurnPanel);
    // Callers may pass a text id or a finished text: what is not found as an id is shown as it
    // stands.
    mTurnPanel->performFadeIn(TextManager::findText(textOrId).value_or(textOrId),
                              fontName.empty() ? KDResourceMng::FONT_STD_GOLD : fontName);

    if (mBattleEngine->isOwnerTurn()) {
        SoundManager::getInstance().playSound(Constants::SOUND_TURN_CHANGE, SoundManager::TYPE_SFX);
    }
    delayedCall(BANNER_HOLD_SECONDS, this, &KDBattleScreen::removeTurnMsg);
}

void KDBattleScreen::removeTurnMsg() {
    // Drops a call still pending from displayTurnMessage, so a banner ended early is not taken
    // down a second time by its own timer.
    killDelayedCallsTo(this, &KDBattleScreen::removeTurnMsg);
    if (!mTurnPanel || !mTurnPanel->isShown()) return;
    mTurnPanel->performFadeOut();
    // The cover and the engine have to wait until the panel has faded completely.
    delayedCall(TurnPanel::FADE_SECONDS, this, &KDBattleScreen::onTurnMsgRemoved);
}

void KDBattleScreen::onTurnMsgRemoved() {
    if (mTransparentBGShown) removeTranslucentBG(false, true);
    // The engine may have held back its next state until the banner was gone. The flag is cleared
    // before the call is set, so one wait moves the battle on once. Banners nobody waits for stop
    // here.
    if (!mBattleEngine->getWaitingForBannerAnimToIncreaseState()) return;
    mBattleEngine->setWaitingForBannerAnimToIncreaseState(false);
    delayedCall(PAUSE_AFTER_BANNER_SECONDS, mBattleEngine, &BattleEngine::changePlayersState);
}

}  // namespace brackmoor
