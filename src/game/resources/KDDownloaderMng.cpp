/*
 * Fetches the pack of on-demand assets and puts it in the storage folder, step by step through
 * callbacks and timers. syncAssets decides what is needed; a new pack goes from the server's id to
 * the download, then to unpacking one entry per frame, and last to loading the shared assets.
 * mFiles, mArchive, mUnpackTimer and mTotalFilesUnzipped belong to one attempt, and unload clears
 * them together. The popup is looked up afresh at each step, since it may no longer be the one
 * shown.
 */
#include "game/resources/KDDownloaderMng.h"

#include <cmath>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/menu/KDMenuScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "game/view/options/OptionsPanel.h"
#include "game/view/popups/updates/PopupDownloader.h"
#include "platform/assets/ZipArchive.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;

// In the storage folder.
constexpr const char* MEDIA_FOLDER = "media_on_demand";
constexpr const char* DOWNLOADS_FOLDER = "downloads";
constexpr const char* UNPACKING_FOLDER = "tmp";

constexpr double START_CHECK_MS = 8000;
constexpr double LOADER_BUSY_RETRY_MS = 500;
constexpr double UNPACK_DELAY_MS = 1000;

fs::path inStorage(const char* folder) {
    return Runtime::get().getStorageFolder() / folder;
}

fs::path getArchiveFile() {
    return inStorage(DOWNLOADS_FOLDER) / Layout::getTexturesDownloadedPrefix();
}

void deleteFolder(const char* folder) {
    std::error_code error;
    fs::remove_all(inStorage(folder), error);
    if (error) KDDebug::debugTrace(std::string("Cannot delete ") + folder + ": " + error.message());
}

// The folder alone is not enough: with a pack recorded for version 1.4 and an app at 1.5, the
// folder exists but a new pack is needed.
bool isPackNeeded() {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    return !fs::exists(inStorage(MEDIA_FOLDER)) || owner->getAssetsVersion() != Utils::getAppVersion();
}

Ref<PopupDownloader> getShownPopup() {
    return as<PopupDownloader>(InstanceMng::getPopupMng()->getPopupShown());
}

void showPopup() {
    if (!getShownPopup()) InstanceMng::getPopupMng()->openDownloaderPopup();
}

void askForConnection() {
    const std::string text = TextManager::getText("TID_DOWNLOAD_ASSETS", TextManager::RAW);
    if (const auto popup = getShownPopup()) return popup->setMainFieldText(text);
    InstanceMng::getPopupMng()->openDownloaderPopup(text);
}

void showMessage(std::string_view textId) {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(textId));
}

void track(const char* action, const char* category = KDTracker::CATEGORY_DOWNLOADER) {
    KDTracker::trackEvent(category, action, Utils::getAppVersion());
}

void loadSharedAssets(const Callback<>& onLoaded) {
    Screen::addResourcesFolderByName("shared");
    InstanceMng::getCurrentScreen()->loadAssets(onLoaded);
}

}  // namespace

// Defined here because the header only declares ZipArchive, and the unique_ptr to it needs the
// complete type to destroy the archive.
KDDownloaderMng::KDDownloaderMng() = default;
KDDownloaderMng::~KDDownloaderMng() = default;

void KDDownloaderMng::syncAssets() {
    if (!isPackNeeded()) {
        if (mPlaySessionAvailable) return;
        if (!Root::assets()->isLoading()) return loadSharedAssets({this, &KDDownloaderMng::onInstalledPackLoaded});
        Timers::setTimeout(LOADER_BUSY_RETRY_MS, {this, &KDDownloaderMng::syncAssets});
    } else if (!ServerConnection::isOnline()) {
        askForConnection();
    } else if (mFiles && mFiles->isPending()) {
        showPopup();
        mFiles->resume();
    } else {
        requestPack();
        Timers::setTimeout(START_CHECK_MS, {this, &KDDownloaderMng::checkDownloadStarted});
    }
}

void KDDownloaderMng::onInstalledPackLoaded() {
    mPlaySessionAvailable = true;
    if (const auto title = as<KDMenuScreen>(InstanceMng::getCurrentScreen())) {
        title->refreshButtons();
        title->getOptionsPanel()->setEnabled(true);
    }
}

void KDDownloaderMng::stopAndCleanDownload() {
    mRestartRequested = true;
    // Unloading first cancels the unpacking timer and lets go of the archive, so that no later
    // frame writes into the folders deleted below.
    unload();
    for (const char* folder : {DOWNLOADS_FOLDER, MEDIA_FOLDER, UNPACKING_FOLDER}) deleteFolder(folder);
}

void KDDownloaderMng::unload() {
    disposeAll(mFiles);
    Timers::clear(mUnpackTimer);
    mArchive.reset();
    mTotalFilesUnzipped = 0;
}

// Downloading

void KDDownloaderMng::requestPack() {
    // With the old folder gone, isPackNeeded stays true until a new pack is in place, and the
    // final rename finds its target name free.
    deleteFolder(MEDIA_FOLDER);
    InstanceMng::getServerConnection()->getAssetsIdForCurrentVersion({this, &KDDownloaderMng::onPackId});
}

void KDDownloaderMng::checkDownloadStarted() {
    // onPackId sets this flag once it has an id to download. If that has not happened after 8
    // seconds, the request is sent once more, or the player is asked for a connection.
    if (mIsDownloading) return;
    ServerConnection::isOnline() ? requestPack() : askForConnection();
}

void KDDownloaderMng::onPackId(const std::string& fileId) {
    if (!ServerConnection::isOnline()) return askForConnection();
    if (fileId.empty()) {
        deleteFolder(UNPACKING_FOLDER);
        return showMessage("TID_GEN_LATEST_VERSION");
    }
    mIsDownloading = true;
    track(KDTracker::ACTION_STARTED);
    if (mRestartRequested) track(KDTracker::ACTION_RESTARTED);

    // The id can arrive twice, since checkDownloadStarted may repeat the request. Whatever an
    // earlier answer began is dropped here, and the count of unpacked files returns to zero for
    // the new pack.
    unload();
    mFiles = make<FileDownload>(fileId, getArchiveFile(),
                                FileDownload::Listeners{{this, &KDDownloaderMng::onDataReceived},
                                                        {this, &KDDownloaderMng::onDownloadFinished},
                                                        {this, &KDDownloaderMng::onDownloadFailed}});
    mFiles->resume();
    showPopup();
}

void KDDownloaderMng::onDataReceived(std::int64_t received, std::int64_t expected) {
    if (expected <= 0) return;  // a part that gives no size says nothing of the progress
    // Percent with two decimals: 1 of 3 bytes gives 3333.33, which is rounded to 3333 and divided
    // to 33.33.
    const double percent = std::round(10'000.0 * static_cast<double>(received) / static_cast<double>(expected)) / 100;
    // More than was announced: the service is told to go on, in case it has stopped at the size it expected.
    if (percent > 100 && mFiles && mFiles->isPending()) mFiles->resume();
    if (const auto popup = getShownPopup()) popup->setDownloadProgress(percent);
}

void KDDownloaderMng::onDownloadFinished() {
    if (const auto popup = getShownPopup()) popup->onDownloadComplete();
    track(KDTracker::ACTION_COMPLETED);
    mRestartRequested = false;
    mUnpackTimer = Timers::setTimeout(UNPACK_DELAY_MS, {this, &KDDownloaderMng::startUnpacking});
}

void KDDownloaderMng::onDownloadFailed(FileDownload::Failure failure) {
    if (failure == FileDownload::Failure::Expired) {
        showMessage("TID_DOWNLOAD_EXPIRED");
        // The cleanup has to come before syncAssets, which could otherwise find the old download
        // and resume it instead of asking for a new id. It also marks the next start as a restart
        // for tracking.
        stopAndCleanDownload();
        syncAssets();
        track(KDTracker::ACTION_EXPIRED);
    } else if (failure == FileDownload::Failure::NoFreeSpace) {
        showMessage("TID_DOWNLOAD_SPACE_REQUIRED");
        track(KDTracker::ACTION_NOT_ENOUGH_FREE_SPACE);
    }
}

// Unpacking: a file a frame, into a folder that gets its real name only when it is complete.

void KDDownloaderMng::startUnpacking() {
    try {
        // Clears out what an interrupted attempt left, so that stale files are not renamed into
        // the media folder along with the new ones.
        deleteFolder(UNPACKING_FOLDER);
        mArchive = std::make_unique<ZipArchive>(getArchiveFile());
    } catch (const std::exception& error) {
        return giveUpUnpacking(error);
    }
    if (const auto popup = getShownPopup()) popup->setupUnzipProcess(mArchive->getNumEntries());
    unpackNextFile();
}

void KDDownloaderMng::unpackNextFile() {
    // With 3 entries, three calls extract 0, 1 and 2 and raise the count to 3; the fourth finds it
    // complete and renames the folder. The rename throws on failure just as extraction may, for
    // example for an empty archive, where there is no folder to rename.
    const bool isComplete = mTotalFilesUnzipped == mArchive->getNumEntries();
    try {
        isComplete ? fs::rename(inStorage(UNPACKING_FOLDER), inStorage(MEDIA_FOLDER))
                   : mArchive->extract(mTotalFilesUnzipped++,
                                       inStorage(UNPACKING_FOLDER) / Layout::getMediaOnDemandResourcesPrefix());
    } catch (const std::exception& error) {
        return giveUpUnpacking(error);
    }
    if (isComplete) return loadSharedAssets({this, &KDDownloaderMng::onPackInstalled});
    if (const auto popup = getShownPopup()) popup->setUnzipProgress(mTotalFilesUnzipped);
    mUnpackTimer = Timers::nextFrame({this, &KDDownloaderMng::unpackNextFile});
}

// The same pack would fail again, so it is left to the player to start over, through the popup's close button.
void KDDownloaderMng::giveUpUnpacking(const std::exception& error) {
    KDDebug::debugTrace(std::string("The asset pack cannot be unpacked: ") + error.what());
    mArchive.reset();
    deleteFolder(UNPACKING_FOLDER);
    const std::string text = TextManager::getText("TID_DOWNLOAD_DAMAGED", TextManager::RAW);
    if (const auto popup = getShownPopup()) popup->setMainFieldText(text);
}

void KDDownloaderMng::onPackInstalled() {
    if (const auto popup = getShownPopup()) popup->closePopup();
    onInstalledPackLoaded();
    if (as<KDMenuScreen>(InstanceMng::getCurrentScreen())) Root::startSoundtrack();

    // The archive is let go before its file is deleted. The version is recorded only after the
    // rename, so a run that ends in between still counts as needing a pack.
    unload();
    deleteFolder(DOWNLOADS_FOLDER);
    InstanceMng::getUserDataMng()->getOwnerUserData()->setAssetsVersion(Utils::getAppVersion());
    track(KDTracker::ACTION_COMPLETED, KDTracker::CATEGORY_UNZIPPING);
    showMessage("TID_DOWNLOAD_COMPLETE_SIMPLE");
}

}  // namespace brackmoor
