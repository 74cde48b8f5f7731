#include "game/model/popups/KDPopupMng.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void KDPopupMng::openUpdateRequiredPopup() {
    notBuiltYet("KDPopupMng::openUpdateRequiredPopup");
}

void KDPopupMng::openDownloaderPopup(const std::string&) {
    notBuiltYet("KDPopupMng::openDownloaderPopup");
}

void KDPopupMng::openRestartDownloadPopup() {
    notBuiltYet("KDPopupMng::openRestartDownloadPopup");
}

}  // namespace brackmoor
