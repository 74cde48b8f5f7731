#pragma once

#include <memory>
#include <string>

#include "platform/backend/FileDownload.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

class ZipArchive;

/// For editions that ship without their textures: downloads the device's asset pack for the installed version, unpacks
/// it into the storage folder and then enables the title screen. The phone build makes none.
class KDDownloaderMng : public Object {
public:
    KDDownloaderMng();
    ~KDDownloaderMng() override;

    /// Starts or continues whatever is needed.
    void syncAssets();
    /// Throws away what has been downloaded and unpacked.
    void stopAndCleanDownload();
    void unload();

    /// None before the download has started and once the pack is in place.
    const Ref<FileDownload>& getFilesMng() const { return mFiles; }
    bool canPlay() const { return mPlaySessionAvailable; }

private:
    void requestPack();
    void checkDownloadStarted();
    void onPackId(const std::string& fileId);

    void onDataReceived(std::int64_t received, std::int64_t expected);
    void onDownloadFinished();
    void onDownloadFailed(FileDownload::Failure failure);

    void startUnpacking();
    void unpackNextFile();
    void giveUpUnpacking(const std::exception& error);
    void onPackInstalled();
    void onInstalledPackLoaded();

    Ref<FileDownload> mFiles;
    std::unique_ptr<ZipArchive> mArchive;
    Timers::Id mUnpackTimer = 0;
    int mTotalFilesUnzipped = 0;
    bool mPlaySessionAvailable = false;
    bool mIsDownloading = false;
    bool mRestartRequested = false;
};

}  // namespace brackmoor
