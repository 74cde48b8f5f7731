/*
 * Opens the tutorial popups of a level on the turns that they belong to. The first frame of a
 * battle fetches the level's steps; each later frame takes out those due on the current turn,
 * until unload drops the list.
 */
#include "game/controller/battle/TutorialMng.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/TutorialDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

void TutorialMng::onEnterFrame(KDBattleScreen& screen) {
    constexpr double OPENING_DELAY_SECONDS = 1.5;
    const auto engine = screen.getBattleEngine();
    if (!mPendingSteps) {
        mPendingSteps = InstanceMng::getTutorialDefMng()->getTutorialDefsByLevelSku(engine->getLevelDef()->getSku());
    }

    const auto isDue = [&](const auto& step) { return step->getTurn() == engine->getCurrentTurnId(); };
    for (const auto step : *mPendingSteps) {
        if (!isDue(step)) continue;
        // Locks at once rather than with the popup, so that the player cannot act during the
        // delay.
        screen.lockUI(true);
        delayedCall(OPENING_DELAY_SECONDS, InstanceMng::getPopupMng(), &KDPopupMng::openTutorialPopup, step);
    }
    // Removing due steps in the same frame keeps the next frame of this turn from opening them
    // again. It waits until the loop ends because erasing would invalidate the iteration.
    std::erase_if(*mPendingSteps, isDue);
}

bool TutorialMng::isTutorialOver() {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    // No owner or no current level counts as not over, but a level sku without a record counts as
    // over.
    if (!owner || owner->getCurrentLevelSku().empty()) return false;
    const auto level = InstanceMng::getLevelsDefMng()->getDefBySku(owner->getCurrentLevelSku());
    return !level || !level->isTutorialLevel();
}

int TutorialMng::getFirstNonTutorialLevelIndex() {
    const auto& levels = InstanceMng::getLevelsDefMng()->getAllDefs();
    const auto first = std::ranges::find_if_not(levels, &LevelDef::isTutorialLevel);
    return first == levels.end() ? -1 : first->getLevelIndex();
}

}  // namespace brackmoor
