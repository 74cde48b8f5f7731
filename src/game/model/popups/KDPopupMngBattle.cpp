#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/view/popups/battle/PopupActionPointsLeft.h"
#include "game/view/popups/battle/PopupExit.h"
#include "game/view/popups/tutorial/PopupTutorial.h"

namespace brackmoor {

// The two confirmations are dropped when refused: replayed after the battle, they would ask about nothing.

void KDPopupMng::openActionPointsLeftPopup(const std::string& text, const Ref<BattleEngine>& engine) {
    if (!isOnBattleScreen()) return;
    if (const auto popup = getPopup<PopupActionPointsLeft>(STANDARD_POPUP_NAME, {})) {
        popup->setBattleEngine(engine);
        popup->setMainFieldText(text);
        popup->openPopup();
    }
}

void KDPopupMng::openExitPopup() {
    if (const auto popup = getPopup<PopupExit>(STANDARD_POPUP_NAME, {})) {
        popup->setMainFieldText(TextManager::getText("TID_GEN_EXIT"));
        popup->openPopup();
    }
}

// A step may have been waiting behind the question that ended the battle.
void KDPopupMng::openTutorialPopup(DefRef<TutorialDef> tutorial) {
    if (!isOnBattleScreen() || InstanceMng::getBattleEngine()->isBattleOver()) return;
    if (const auto popup = getPopup<PopupTutorial>(
            TUTORIAL_POPUP_NAME, {this, &KDPopupMng::openTutorialPopup, tutorial}, Replay::AlsoInBattle)) {
        popup->setupPopup(tutorial);
        popup->openPopup();
    }
}

}  // namespace brackmoor
