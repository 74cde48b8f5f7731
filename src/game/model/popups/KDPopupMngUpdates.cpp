/*
 * Opens the popups for a required update, a download and the question whether to restart one. The
 * first and the last can be asked for again through their callbacks; the downloader can't.
 */
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/view/popups/updates/PopupConfirmRestartDownload.h"
#include "game/view/popups/updates/PopupDownloader.h"
#include "game/view/popups/updates/PopupUpdateRequired.h"

namespace brackmoor {

void KDPopupMng::openUpdateRequiredPopup() {
    if (auto popup =
            getPopup<PopupUpdateRequired>(UPDATE_REQUIRED_POPUP_NAME, {this, &KDPopupMng::openUpdateRequiredPopup})) {
        popup->setMainFieldText(TextManager::getText("TID_GEN_UPDATE_NEEDED"));
        popup->openPopup();
    }
}

void KDPopupMng::openDownloaderPopup(const std::string& text) {
    // The empty callback gives getPopup nothing to call again, so when the result is null this
    // request ends here together with its text.
    if (auto popup = getPopup<PopupDownloader>(DOWNLOADER_POPUP_NAME, {})) {
        popup->setMainFieldText(text);
        popup->openPopup();
    }
}

void KDPopupMng::openRestartDownloadPopup() {
    if (auto popup = getPopup<PopupConfirmRestartDownload>(RESTART_DOWNLOAD_POPUP_NAME,
                                                           {this, &KDPopupMng::openRestartDownloadPopup})) {
        popup->setMainFieldText(TextManager::getText("TID_DOWNLOAD_RETRY"));
        popup->openPopup();
    }
}

}  // namespace brackmoor
