#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// The progress of the asset pack's download and unpacking, under the release notes. The main text is the status line
/// on the bar. Progress that comes before the popup is built is ignored.
class PopupDownloader : public PopupStandard {
public:
    void dispose() override;

    void setDownloadProgress(double percent);
    void onDownloadComplete();
    void setupUnzipProcess(int totalFiles);
    void setUnzipProgress(int filesDone);

protected:
    std::string getBackgroundName() const override;
    void setResourcesToLoad() override;
    void createUI() override;
    void createFields() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override {}
    void removeFromStage() override;

    /// Pauses the download and asks whether to start it again.
    void onClose(Event& event) override;

private:
    void createProgressBar();
    void createReleaseNotes(double titleBottom);
    void showProgress(double percent, const std::string& status);

    Ref<KDImage> mProgressBar;
    Rectangle mBarBounds;
    int mTotalFiles = 0;
};

}  // namespace brackmoor
