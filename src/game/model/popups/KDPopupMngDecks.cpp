#include "game/model/popups/KDPopupMng.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void KDPopupMng::openUnsavedDataPopup() {
    notBuiltYet("KDPopupMng::openUnsavedDataPopup");
}

void KDPopupMng::openDeleteCardsPopup(const std::string&) {
    notBuiltYet("KDPopupMng::openDeleteCardsPopup");
}

}  // namespace brackmoor
