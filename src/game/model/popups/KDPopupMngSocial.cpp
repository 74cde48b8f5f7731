#include "game/model/popups/KDPopupMng.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void KDPopupMng::openLivesPopup() {
    notBuiltYet("KDPopupMng::openLivesPopup");
}

void KDPopupMng::openUnlockMapPopup() {
    notBuiltYet("KDPopupMng::openUnlockMapPopup");
}

void KDPopupMng::openNotificationsPopup() {
    notBuiltYet("KDPopupMng::openNotificationsPopup");
}

void KDPopupMng::openSendLivesPopup(const std::vector<nlohmann::json>&) {
    notBuiltYet("KDPopupMng::openSendLivesPopup");
}

void KDPopupMng::openInviteFriendsPopup() {
    notBuiltYet("KDPopupMng::openInviteFriendsPopup");
}

}  // namespace brackmoor
