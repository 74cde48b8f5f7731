/*
 * Settles what becomes of a paused download: accepting cleans it up and syncs again, closing
 * resumes it. Both go through confirmDownloadPossible first, which reports a problem on the
 * downloader's popup in the background.
 */
#include "game/view/popups/updates/PopupConfirmRestartDownload.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDDownloaderMng.h"
#include "game/utils/Utils.h"
#include "game/view/popups/updates/PopupDownloader.h"

namespace brackmoor {
namespace {

/// Whether there is a download and a connection. If not, the downloader's popup closes or says what is missing.
bool confirmDownloadPossible(const Ref<PopupDownloader>& popup) {
    const auto downloader = InstanceMng::getDownloaderMng();
    if (!downloader || !downloader->getFilesMng()) {
        if (popup) popup->closePopup();
        return false;
    }
    // Without a popup to write on, a missing connection shows only in the result.
    if (!Utils::smInternetAvailable && popup) {
        popup->setMainFieldText(TextManager::getText("TID_CONNECTION_REQUIRED", TextManager::RAW));
    }
    return Utils::smInternetAvailable;
}

Ref<PopupDownloader> getWaitingPopup() {
    return as<PopupDownloader>(InstanceMng::getPopupMng()->getPopupInBackground());
}

}  // namespace

void PopupConfirmRestartDownload::onAccept(Event& event) {
    // Keeps the event from any listeners that follow this one.
    event.stopImmediatePropagation();
    // The waiting popup is fetched before this one closes, but the conditions are tested
    // afterwards, when the restart is about to happen.
    closePopup([popup = getWaitingPopup()] {
        if (!confirmDownloadPossible(popup)) return;
        InstanceMng::getDownloaderMng()->stopAndCleanDownload();
        InstanceMng::getDownloaderMng()->syncAssets();
    });
}

void PopupConfirmRestartDownload::onClose(Event& event) {
    // Without a connection the download stays paused.
    if (confirmDownloadPossible(getWaitingPopup())) InstanceMng::getDownloaderMng()->getFilesMng()->resume();
    PopupStandard::onClose(event);
}

void PopupConfirmRestartDownload::removeFromStage() {
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::RESTART_DOWNLOAD_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
