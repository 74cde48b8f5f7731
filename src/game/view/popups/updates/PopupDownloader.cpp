/*
 * Shows the progress of a download and of the unpacking after it, above it the release notes.
 * createUI measures the bar's place first, and the status text and notes are laid out from it. The
 * progress methods all end in showProgress, which sets the bar and the text together. Closing does
 * not end the popup: it pauses the download and hides the popup while another one asks what to do.
 */
#include "game/view/popups/updates/PopupDownloader.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDDownloaderMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/controls/ScrollText.h"

namespace brackmoor {
namespace {

using TextManager::getText;
using TextManager::RAW;

constexpr const char* SOCKET_NAME = "downloader_progress_bar_socket";
constexpr const char* BAR_NAME = "downloader_progress_bar";
constexpr double TITLE_TOP = 15;
constexpr Rgb NOTES_BACKGROUND = 0xA9A9A9;
constexpr Rgb NOTES_INK = 0x15161A;
constexpr double NOTES_FONT_SIZE = 12;

}  // namespace

void PopupDownloader::dispose() {
    // An empty reference tells showProgress that the bar is gone, so progress that arrives later
    // is ignored.
    mProgressBar.reset();
    PopupStandard::dispose();
}

std::string PopupDownloader::getBackgroundName() const {
    return Constants::DOWNLOAD_POPUP;
}

void PopupDownloader::setResourcesToLoad() {
    const auto screen = InstanceMng::getCurrentScreen();
    // This override queues its own three pictures and starts the load itself, without calling the
    // base class.
    mLoadingResources = true;
    for (const std::string name : {Constants::DOWNLOAD_POPUP, SOCKET_NAME, BAR_NAME}) {
        screen->addResourceToLoad("popups/" + name, Screen::TYPE_TEXTURE_PNG);
    }
    screen->loadAssets({this, &PopupDownloader::notifyAssetsLoaded});
}

void PopupDownloader::createUI() {
    PopupStandard::createUI();
    // Must come first: it sets mBarBounds, which the fields and the release notes use.
    createProgressBar();
    createFields();

    const auto title =
        addNew<KDTextfield>(mBox->getWidth() * 0.9, mBox->getHeight() * 0.14, getText("TID_GEN_GAMEUPDATE", RAW));
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    title->setPosition(centred(mBox->getWidth(), title->getWidth()), TITLE_TOP);
    createReleaseNotes(title->getY() + title->getHeight());
}

void PopupDownloader::createProgressBar() {
    const auto socket = addNew<KDImage>(SOCKET_NAME);
    socket->setPosition(centred(mBox->getWidth(), socket->getWidth()), mBox->getHeight() - socket->getHeight() * 1.45);

    // The bar is a little smaller than its socket and centred in it: a socket of 400 by 40 gives
    // 388 by 28, with a margin of 6 on every side.
    const Point size = {socket->getWidth() * 0.97, socket->getHeight() * 0.7};
    mBarBounds = {socket->getX() + centred(socket->getWidth(), size.x),
                  socket->getY() + centred(socket->getHeight(), size.y), size.x, size.y};
    mProgressBar = addNew<KDImage>(BAR_NAME);
    mProgressBar->setPosition(mBarBounds.x, mBarBounds.y);
    mProgressBar->setHeight(mBarBounds.height);
    mProgressBar->setVisible(false);
}

void PopupDownloader::createFields() {
    // Covers the same rectangle as the bar and is added after it, so the text is drawn on top. It
    // starts with the text held in mText.
    mInfoTextfield =
        addNew<KDTextfield>(mBarBounds.width, mBarBounds.height, mText, WHITE, KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
    mInfoTextfield->setHAlign(HAlign::Left);
    mInfoTextfield->setPosition(mBarBounds.x, mBarBounds.y);
}

void PopupDownloader::createReleaseNotes(double titleBottom) {
    // Fills most of the gap between title and bar. With the title ending at 100 and the bar at
    // 400, the notes are 285 high, start at 108.55 and end at 393.55.
    const double height = (mBarBounds.y - titleBottom) * 0.95;
    const auto notes = addNew<ScrollText>(mBarBounds.width, height);
    notes->setPosition(mBarBounds.x, titleBottom + height * 0.03);
    notes->setScrollBar(ScrollContainer::ScrollBar::Fixed);
    notes->setBackgroundColor(NOTES_BACKGROUND);
    notes->setTextFormat({.size = NOTES_FONT_SIZE, .color = NOTES_INK, .bold = true});
    notes->setMarkupText(fmt::format(R"({}<font color="#FFCA00"> v{}</font><br><br>{})",
                                     getText("TID_RELEASE_NOTES_TITLE"), Utils::getAppVersion(),
                                     getText("TID_RELEASE_NOTES", RAW)));
}

void PopupDownloader::setDownloadProgress(double percent) {
    showProgress(percent, fmt::format("{} {}%", getText("TID_GEN_DOWNLOADING", RAW), percent));
}

void PopupDownloader::onDownloadComplete() {
    showProgress(100, getText("TID_DOWNLOAD_COMPLETE"));
}

// Has to run before setUnzipProgress, which needs the total. The bar goes back to empty while the
// text stays.
void PopupDownloader::setupUnzipProcess(int totalFiles) {
    mTotalFiles = totalFiles;
    showProgress(0, mText);
}

void PopupDownloader::setUnzipProgress(int filesDone) {
    // Before the total is known, or with no files at all, there is nothing to divide by.
    if (mTotalFiles == 0) return;
    // The factor 100.0 comes first so that the division is not done in integers: 50 of 200 files
    // gives 25.00%.
    const double percent = 100.0 * filesDone / mTotalFiles;
    showProgress(percent, fmt::format("{} {:.2f}%", getText("TID_LOADING_WEAPONS", RAW), percent));
}

void PopupDownloader::showProgress(double percent, const std::string& status) {
    if (!mProgressBar) return;
    mProgressBar->setVisible(percent > 0);
    // Values above 100 stop at the full width: a bar of 388 is 97 wide at 25 percent and 388 at
    // 120. At 0 the bar is only hidden and keeps its last width.
    if (percent > 0) mProgressBar->setWidth(mBarBounds.width * std::min(percent, 100.0) / 100);
    setMainFieldText(status);
}

void PopupDownloader::onClose(Event& event) {
    event.stopImmediatePropagation();
    const auto downloader = InstanceMng::getDownloaderMng();
    // With no files under way there is nothing to pause, and the popup stays open.
    if (!downloader || !downloader->getFilesMng()) return;
    downloader->getFilesMng()->pause();
    // The popup that asks about restarting opens through this callback, and finds this one as the
    // popup in the background.
    hideTemporarily({InstanceMng::getPopupMng(), &KDPopupMng::openRestartDownloadPopup});
}

void PopupDownloader::removeFromStage() {
    // The reference goes before the bar's texture does, so no late progress can touch the bar.
    mProgressBar.reset();
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::DOWNLOADER_POPUP_NAME);
    for (const char* name : {Constants::DOWNLOAD_POPUP, SOCKET_NAME, BAR_NAME}) Root::assets()->removeTexture(name);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
