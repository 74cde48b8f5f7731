/*
 * Turns an accepted exit into a surrender that runs after the popup has closed. How the battle
 * ends is chosen at that later moment from the engine's state, with separate paths for a level, an
 * offline match and an online match.
 */
#include "game/view/popups/battle/PopupExit.h"

#include "game/InstanceMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/utils/KDTracker.h"
#include "game/view/cards/chooser/AbilitiesPanel.h"

namespace brackmoor {
namespace {

void surrenderLevel(BattleEngine& engine) {
    const auto& levelSku = engine.getLevelDef()->getSku();
    KDTracker::trackEvent(KDTracker::CATEGORY_LEVELS, KDTracker::ACTION_SURRENDER, levelSku);
    KDTracker::trackMiscAction(KDTracker::CATEGORY_LEVELS, KDTracker::ACTION_SURRENDER, {{"level", levelSku}});

    const auto chooser = engine.getBattleScreen()->getAbilitiesChooserPanel();
    // A chooser without a parent is not on display, so there is nothing to close.
    if (chooser && chooser->getParent()) chooser->forceClose();
    engine.setBattleStateId(BattleEngine::BATTLE_STATE_BATTLE_OVER);
    engine.onBattleOver(false, true);
}

void surrender() {
    const auto engine = InstanceMng::getBattleEngine();
    // The battle goes on behind the popup, and may have been decided meanwhile.
    if (!engine || engine->isBattleOver()) return;

    if (!engine->isPvPMatch()) return surrenderLevel(*engine);
    if (!engine->isOnlineMatch()) return InstanceMng::getPopupMng()->openPvPMatchOverPopup(nullptr);
    // The server is told before the battle ends locally. The offline branch above only opens the
    // match-over popup.
    InstanceMng::getServerConnection()->onSurrenderPvPMatch();
    engine->onBattleOver(false, true);
}

}  // namespace

void PopupExit::onAccept(Event& event) {
    PopupStandard::onAccept(event);
    // Assigned after the base handler, so this function is the one left in place.
    mOnClosedFunction = &surrender;
}

}  // namespace brackmoor
