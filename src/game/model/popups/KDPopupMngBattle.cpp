#include "game/model/popups/KDPopupMng.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void KDPopupMng::openActionPointsLeftPopup(const std::string&, const Ref<BattleEngine>&) {
    notBuiltYet("KDPopupMng::openActionPointsLeftPopup");
}

void KDPopupMng::openExitPopup() {
    notBuiltYet("KDPopupMng::openExitPopup");
}

void KDPopupMng::openTutorialPopup(DefRef<TutorialDef>) {
    notBuiltYet("KDPopupMng::openTutorialPopup");
}

}  // namespace brackmoor
