/*
 * Opens the popups for e-mail accounts; a refused opening is queued with its arguments and
 * replayed later.
 */
#include "game/model/popups/KDPopupMng.h"
#include "game/view/popups/account/PopupLogin.h"
#include "game/view/popups/account/PopupRegister.h"

namespace brackmoor {

void KDPopupMng::openLoginPopup() {
    if (auto popup = getPopup<PopupLogin>(LOGIN_POPUP_NAME, {this, &KDPopupMng::openLoginPopup})) popup->openPopup();
}

void KDPopupMng::openRegisterPopup(const std::string& email, const std::string& password) {
    if (auto popup =
            getPopup<PopupRegister>(REGISTER_POPUP_NAME, {this, &KDPopupMng::openRegisterPopup, email, password})) {
        // The popup may come from the cache, so it is set up anew at each opening.
        popup->setup(email, password);
        popup->openPopup();
    }
}

}  // namespace brackmoor
