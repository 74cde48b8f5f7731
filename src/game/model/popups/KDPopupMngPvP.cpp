#include "game/model/popups/KDPopupMng.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void KDPopupMng::openPlayPvPOnlinePopup(bool) {
    notBuiltYet("KDPopupMng::openPlayPvPOnlinePopup");
}

void KDPopupMng::openPlayPvPOfflinePopup() {
    notBuiltYet("KDPopupMng::openPlayPvPOfflinePopup");
}

void KDPopupMng::openOpponentFoundPopup(const std::string&, const std::string&, const MatchRecord&, bool, bool) {
    notBuiltYet("KDPopupMng::openOpponentFoundPopup");
}

void KDPopupMng::openWaitingForOpponentPopup(const std::string&, const std::string&, bool, bool) {
    notBuiltYet("KDPopupMng::openWaitingForOpponentPopup");
}

void KDPopupMng::openLeavePvPQueuePopup() {
    notBuiltYet("KDPopupMng::openLeavePvPQueuePopup");
}

void KDPopupMng::openEditProfilePopup() {
    notBuiltYet("KDPopupMng::openEditProfilePopup");
}

}  // namespace brackmoor
