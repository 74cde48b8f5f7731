/*
 * Confirms an attack in spite of unspent action points: it locks the battle's controls at once,
 * but starts the attack only after the popup has closed.
 */
#include "game/view/popups/battle/PopupActionPointsLeft.h"

#include "game/model/battle/BattleEngine.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/view/battle/hud/KDAttackButton.h"

namespace brackmoor {

void PopupActionPointsLeft::onAccept(Event& event) {
    event.stopImmediatePropagation();
    if (!mBattleEngine || !KDAttackButton::requireConnection(*mBattleEngine)) return;

    const auto screen = mBattleEngine->getBattleScreen();
    screen->enableBoostsPanel(false);
    // Locked before closing, so the controls stay blocked until the attack takes over.
    screen->lockUI(true);
    closePopup({screen->getAttackButton(), &KDAttackButton::onAttackConfirmed});
}

}  // namespace brackmoor
