/*
 * Runs the asset downloader of a started game against the test server: each test publishes a pack
 * or takes the server away, starts the sync, steers the popups by taps, and looks in the storage
 * folder for what was left there. Parts gather in "downloads", the unpacked pack lies in
 * "media_on_demand". The large-pack tests keep one order: publish, hold part way, interrupt,
 * expect the pack installed.
 */
#include <cstdlib>
#include <random>

#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDDownloaderMng.h"
#include "game/view/popups/updates/PopupDownloader.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Files.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;

class Downloader : public OnlineGameTest {
protected:
    Downloader() {
        // mDownloader is built by its member initializer before this body runs; its registration
        // waits until the game is up.
        game();
        InstanceMng::registerDownloaderMng(mDownloader);
    }

    void publish(const fs::path& zip) {
        mServer.operate({"set-assets", Utils::getAppVersion(), Layout::getTexturesDownloadedId(), zip});
    }

    /// Of one file that does not compress, and so comes in many parts.
    void publishLargePack() {
        mContent.resize(1'000'000);
        // The generator has its default seed, so each run gets the same million bytes.
        std::ranges::generate(mContent, [random = std::mt19937()]() mutable { return static_cast<char>(random()); });
        writeFile(mScratch / "tank.png", mContent);
        const std::string zip = mScratch / "pack.zip";
        ASSERT_EQ(std::system(("python3 -m zipfile -c " + zip + " " + (mScratch / "tank.png").string()).c_str()), 0);
        publish(zip);
    }

    void startAndHoldPartWay() {
        mDownloader->syncAssets();
        // Holding before a part has arrived would leave nothing to resume, and
        // StartingAgainNeedsAConnection counts on parts in this folder.
        game().until([] { return !listFiles(inStorage("downloads")).empty(); }, "the first part");
        mDownloader->getFilesMng()->pause();
        game().until("PopupDownloader");
    }

    /// Closes the downloader's popup and answers the question that follows.
    void interrupt(bool restart) {
        game().tap("close_button_up");
        game().until("TID_DOWNLOAD_RETRY");
        // Without a restart the same button is tapped twice: first on the downloader's popup, then
        // on the question.
        game().tap(restart ? "TID_GEN_BUTTON_OK" : "close_button_up");
        game().until("!TID_DOWNLOAD_RETRY");
    }

    void expectInstalled() {
        game().until([this] { return mDownloader->canPlay(); }, "the pack");
        game().until("!PopupDownloader");
        const auto unpacked = inStorage("media_on_demand") / Layout::getMediaOnDemandResourcesPrefix() / "tank.png";
        // Compared inside EXPECT_TRUE, so that a mismatch does not print a million bytes.
        EXPECT_TRUE(readFile(unpacked) == mContent);
        EXPECT_FALSE(fs::exists(inStorage("downloads")));
    }

    std::string analytics() { return readFile(inStorage("analytics.log")); }
    static fs::path inStorage(const char* name) { return Runtime::get().getStorageFolder() / name; }

    Ref<KDDownloaderMng> mDownloader = make<KDDownloaderMng>();
    TemporaryFolder mScratch;
    std::string mContent;
};

TEST_F(Downloader, APausedDownloadGoesOnAndAnInstalledPackIsNotFetchedAgain) {
    publishLargePack();
    startAndHoldPartWay();
    interrupt(/*restart=*/false);
    expectInstalled();
    EXPECT_THAT(analytics(), testing::Not(testing::HasSubstr("RESTARTED")));

    killServer();
    // With the server gone, a second manager can reach canPlay() only through what is on the disk.
    const auto later = make<KDDownloaderMng>();
    later->syncAssets();
    game().until([&] { return later->canPlay(); }, "the installed pack");
}

TEST_F(Downloader, StartingAgainNeedsAConnection) {
    publishLargePack();
    startAndHoldPartWay();
    killServer();
    interrupt(/*restart=*/true);
    game().until("TID_CONNECTION_REQUIRED");
    // A restart that finds no connection leaves the parts fetched so far in place.
    EXPECT_FALSE(listFiles(inStorage("downloads")).empty());

    restartServer();
    interrupt(/*restart=*/true);
    expectInstalled();
    EXPECT_THAT(analytics(), testing::HasSubstr("RESTARTED"));
}

TEST_F(Downloader, APackThatReachesOutsideItsFolderIsNotInstalled) {
    publish("tests/platform/assets/fixtures/hostile.zip");
    mDownloader->syncAssets();
    game().until("TID_DOWNLOAD_DAMAGED");
    EXPECT_FALSE(mDownloader->canPlay());
    EXPECT_FALSE(fs::exists(inStorage("media_on_demand")));
    for (const auto& file : listFiles(Runtime::get().getStorageFolder())) EXPECT_NE(file.extension(), ".txt");
}

TEST_F(Downloader, OfflineItAsksForAConnection) {
    killServer();
    mDownloader->syncAssets();
    game().until("TID_DOWNLOAD_ASSETS");
}

}  // namespace
}  // namespace brackmoor
