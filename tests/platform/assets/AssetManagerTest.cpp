#include <chrono>
#include <thread>

#include "platform/assets/AssetLoad.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/MissingAssets.h"
#include "platform/display/Texture.h"
#include "platform/display/render/GlWarmUp.h"
#include "platform/display/render/GpuImage.h"
#include "platform/storage/Files.h"
#include "platform/text/Font.h"
#include "support/RuntimeTest.h"
#include "support/TestScreen.h"

namespace brackmoor {
namespace {

using namespace testing;

/// Runs with worker threads, as the game does, and in lockstep, as the driver does.
class AssetManagerTest : public RuntimeTest, public WithParamInterface<bool> {
protected:
    AssetManagerTest() : RuntimeTest(GetParam()) {}

    void writePicture(const std::string& path) {
        create_directories((mFolder / path).parent_path());
        Bitmap(8, 4).savePng(mFolder / path);
    }

    /// Logs `name` at completion, marked if the manager still counts as loading.
    void startLoading(const std::string& path, const std::string& name) {
        mAssets->enqueue(mFolder / path);
        mAssets->loadQueue([this, name](double ratio) {
            if (ratio == 1) mLog.push_back(name + (mAssets->isLoading() ? " (busy)" : ""));
        });
    }

    void finishLoading() {
        stepUntil([&] { return !mAssets->isLoading(); });
    }

    Ref<AssetManager> mAssets = make<AssetManager>(2);
};

INSTANTIATE_TEST_SUITE_P(Lockstep, AssetManagerTest, Bool());

TEST_P(AssetManagerTest, LoadsAFolderIntoSeparateTables) {
    for (const char* path :
         {"all/tank.png", "all/deep/fx_2.PNG", "all/sheet.png", "all/font1.5x.png", "all/.hidden.png"})
        writePicture(path);
    writeFile(mFolder / "all/sheet.xml", R"(<atlas><region name="fx_3" x="0" y="0" width="2" height="2"/>
                                                   <region name="fx_1" x="2" y="0" width="6" height="4"/></atlas>)");
    writeFile(mFolder / "all/font1.5x.fnt", R"(<font name="font" size="4" lineHeight="4" base="3"/>)");
    writeFile(mFolder / "all/tank.xml", R"(<Definitions><definition sku="a&amp;b"/></Definitions>)");
    writeFile(mFolder / "all/tank.mp3", "");
    // A picture's unpacked form goes with it, and one that is not whole leaves it to be read from the PNG.
    writeFile(mFolder / "all/tank.png.pixels", "BKPX");
    mAssets->enqueue(mFolder / "all");
    EXPECT_THAT(mAssets->getQueue(), Not(Contains(mFolder / "all/tank.png.pixels")));
    startLoading("all", "all");
    finishLoading();

    EXPECT_EQ(mAssets->getTexture("tank")->getWidth(), 4);
    EXPECT_EQ(mAssets->getXml("tank")->getChildren("definition").at(0).getAttribute("sku"), "a&b");
    EXPECT_TRUE(mAssets->getSound("tank"));
    EXPECT_TRUE(Font::find("font1.5x"));
    Font::remove("font1.5x");

    std::vector<std::string> names;
    for (const auto& texture : mAssets->getTextures("")) names.push_back(texture->getName());
    EXPECT_THAT(names, ElementsAre("fx_1", "fx_2", "fx_3", "tank"));
    EXPECT_EQ(mAssets->getTextures("fx_").size(), 3U);

    const auto held = mAssets->getTexture("fx_1");
    mAssets->removeTexture("fx_1");
    EXPECT_TRUE(mAssets->hasTexture("fx_1"));
    mAssets->removeTextureAtlas("sheet");
    step();
    EXPECT_FALSE(mAssets->hasTexture("fx_3"));
    EXPECT_FALSE(mAssets->getTexture("fx_1"));
    EXPECT_EQ(held->getWidth(), 3);
    EXPECT_THAT(takeMissingAssets(), ElementsAre("texture fx_1"));
}

TEST_P(AssetManagerTest, EveryLoadCompletesOnceAndInOrder) {
    writePicture("a.png");
    startLoading("absent", "empty");
    EXPECT_THAT(mLog, ElementsAre("empty"));

    startLoading("a.png", "first");
    startLoading("absent", "second");
    mAssets->enqueue(mFolder / "a.png");
    mAssets->loadQueue([this](double ratio) {
        if (ratio == 1) startLoading("a.png", "from a callback");
    });
    EXPECT_TRUE(mAssets->isLoading());
    EXPECT_EQ(mLog.size(), 1U);

    finishLoading();
    step(5);
    EXPECT_THAT(mLog, ElementsAre("empty", "first (busy)", "second (busy)", "from a callback"));
}

TEST_P(AssetManagerTest, EachCorruptFileCostsOneLineAndTheRestLoads) {
    for (const char* path : {"all/good.png", "all/outside.png", "all/sizeless.png"}) writePicture(path);
    writeFile(mFolder / "all/cut.png", readFile(mFolder / "all/good.png").substr(0, 12));
    writeFile(mFolder / "all/lonely.xml", "<atlas/>");
    writeFile(mFolder / "all/outside.xml", R"(<atlas><region name="r" x="0" y="0" width="99" height="2"/></atlas>)");
    writeFile(mFolder / "all/sizeless.fnt", "<font/>");
    writeFile(mFolder / "all/unclosed.xml", "<a>\n<b></a>");
    startLoading("all", "all");
    finishLoading();

    EXPECT_THAT(mLog, ElementsAre("all"));
    EXPECT_TRUE(mAssets->hasTexture("good"));
    EXPECT_THAT(mTrace, ElementsAre(HasSubstr("cut.png"), HasSubstr("lonely.xml"), HasSubstr("outside.xml"),
                                    HasSubstr("sizeless.fnt"), HasSubstr("unclosed.xml, line 2")));
}

// The first frame that shows a loaded picture only draws it. The driver draws only when asked for a picture of the
// screen, so there a picture waits for that instead.
TEST_P(AssetManagerTest, SendsItsPicturesToGlBeforeTheLoadCompletes) {
    const TestScreen screen;
    for (const char* path : {"all/a.png", "all/b.png", "all/sheet.png"}) writePicture(path);
    writeFile(mFolder / "all/sheet.xml", R"(<atlas><region name="c" x="0" y="0" width="2" height="2"/></atlas>)");
    startLoading("all", "all");
    finishLoading();

    const bool lockstep = GetParam();
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(mAssets->getTexture(name)->getGpuImage()->getName() != 0, !lockstep) << name;
}

// A load that leaves GL alone, as the start-up's does, completes once its files are read and leaves its pictures to
// GL's warm-up: its first call sends them all, as a call of its own, and it makes the sheets' smaller copies right
// after the first copies of each shape of picture, so that the first frame that draws a sheet small need not. A picture
// that is no sheet has none made ahead.
TEST_P(AssetManagerTest, LeavesTheSendingAndTheSmallerCopiesOfItsSheetsToTheWarmUpWhenItLeavesGlAlone) {
    if (GetParam()) GTEST_SKIP() << "the driver sends no picture ahead";
    const TestScreen screen;
    for (const char* path : {"all/a.png", "all/sheet.png"}) writePicture(path);
    writeFile(mFolder / "all/sheet.xml", R"(<atlas><region name="c" x="0" y="0" width="2" height="2"/></atlas>)");
    mAssets->setReadyingGl(false);
    startLoading("all", "all");
    finishLoading();
    const auto& sheet = *mAssets->getTexture("c")->getGpuImage();
    const auto& picture = *mAssets->getTexture("a")->getGpuImage();
    EXPECT_FALSE(sheet.hasMipmaps()) << "not while loading";
    EXPECT_EQ(sheet.getName() + picture.getName(), 0U) << "nothing is sent while loading";

    const auto piecesDone = GlWarmUp::countDone();
    GlWarmUp::run(std::chrono::nanoseconds{0});
    EXPECT_TRUE(sheet.getName() != 0 && picture.getName() != 0);
    EXPECT_EQ(GlWarmUp::countDone(), piecesDone) << "the sending is a call of its own";
    constexpr int SHAPES = 4;  // sides a power of two or not, each way
    for (int call = 0; call <= SHAPES; ++call) GlWarmUp::run(std::chrono::nanoseconds{0});
    EXPECT_TRUE(sheet.hasMipmaps());
    EXPECT_FALSE(sheet.hasSettledMipmaps()) << "unused until drawn small";
    EXPECT_FALSE(picture.hasMipmaps());
}

// A piece of GL's warm-up may take a tenth of a second, which only a load that the player waits for anyway can hide.
// Pictures of that size keep the workers reading for several frames.
TEST_P(AssetManagerTest, WarmsGlUpOnlyInTheLoadsThatThePlayerWaitsFor) {
    if (GetParam()) GTEST_SKIP() << "the driver has no GL";
    constexpr int SIDE = 2048;
    const TestScreen screen;
    for (const char* path : {"big/a.png", "big/b.png", "big/c.png", "big/d.png"}) {
        create_directories((mFolder / path).parent_path());
        Bitmap(SIDE, SIDE).savePng(mFolder / path);
    }

    for (const bool waitedFor : {false, true}) {
        const std::size_t done = GlWarmUp::countDone();
        mAssets->setWaitedFor(waitedFor);
        startLoading("big", "big");
        mAssets->setWaitedFor(false);
        finishLoading();
        EXPECT_EQ(GlWarmUp::countDone() > done, waitedFor) << (waitedFor ? "waited for" : "watched");
    }
}

// Setting aside a large picture's memory, or making its first smaller copy from all of it, takes GL several
// milliseconds at once, so under a screen that is shown each begins a frame's sending rather than coming on top of the
// steps before it in the frame; and the frame that sends the last picture leaves the handing over, and what the screen
// then builds, to the next. A load that the player waits for sends on and completes in the same frame. Where the large
// sheet's memory is touched ahead, the frame that touches it does not send into it, so that the frames are the same
// however fast the touching is.
TEST_P(AssetManagerTest, UnderAShownScreenALargePictureBeginsAFrameAndTheLoadCompletesInAnother) {
    if (GetParam()) GTEST_SKIP() << "the driver sends no picture ahead";
    const TestScreen screen;
    Bitmap(1024, 512).savePng(mFolder / "a.png");  // sent last, as the load sends in reverse order of names
    writeFile(mFolder / "a.xml", R"(<atlas><region name="r" x="0" y="0" width="2" height="2"/></atlas>)");
    for (const char* path : {"b.png", "c.png"}) writePicture(path);
    constexpr std::chrono::seconds AMPLE{10};

    // The start's load leaves GL alone and is waited for behind the full percentage, with nothing to keep smooth.
    const struct {
        const char* load;
        bool readiesGl, warmsUpGl;
        int frames;
    } cases[] = {
        {"watched", true, false, 4},  // the small pictures, the large one, its smaller copies, the handing over
        {"a screen's opening", true, true, 1},
        {"the start's", false, false, 1},
    };
    for (const auto& [name, readiesGl, warmsUpGl, frames] : cases) {
        AssetLoad load({mFolder / "a.png", mFolder / "a.xml", mFolder / "b.png", mFolder / "c.png"}, false, readiesGl,
                       warmsUpGl);
        while (!load.isRead()) std::this_thread::sleep_for(std::chrono::milliseconds{1});
        int uploads = 1;
        while (!load.upload(1, AMPLE)) ASSERT_LT(uploads++, frames) << name;
        EXPECT_EQ(uploads, frames) << name;
    }
}

// Under a screen that is shown, a drawn frame sends once its drawing is asked of GL, whose threads draw that meanwhile,
// rather than before it, where the drawing would wait for the sending. The same frame drawn again sends nothing more,
// and the load still completes in a step.
TEST_P(AssetManagerTest, UnderAShownScreenADrawnFrameSendsAfterItsDrawing) {
    if (GetParam()) GTEST_SKIP() << "the driver sends no picture ahead";
    const TestScreen screen;
    for (const char* path : {"all/a.png", "all/b.png", "all/c.png"}) writePicture(path);
    constexpr PixelArea VIEWPORT{0, 0, 8, 8};
    mRuntime->draw(VIEWPORT);
    startLoading("all", "all");

    long sentInSteps = 0, sentInDrawings = 0, sentDrawnAgain = 0;
    std::size_t completedInDrawings = 0;
    const auto sending = [](const auto& act) {
        const long before = GpuImage::getSendingStepCount();
        act();
        return GpuImage::getSendingStepCount() - before;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mAssets->isLoading() && std::chrono::steady_clock::now() < deadline) {
        sentInSteps += sending([&] { step(); });
        const std::size_t completed = mLog.size();
        sentInDrawings += sending([&] { mRuntime->draw(VIEWPORT); });
        sentDrawnAgain += sending([&] { mRuntime->draw(VIEWPORT); });
        completedInDrawings += mLog.size() - completed;
    }
    EXPECT_THAT(mLog, ElementsAre("all"));
    EXPECT_EQ(sentInSteps, 0);
    EXPECT_EQ(sentInDrawings, 3);
    EXPECT_EQ(sentDrawnAgain, 0);
    EXPECT_EQ(completedInDrawings, 0U);
}

// The title has the map's pictures decoded while it shows, so that Play finds them so. The files are changed once read
// ahead: a load that finds a picture read ahead shows what was read then (8 by 4 pixels, 4 units wide at this scale),
// one that reads the file anew the 2 by 2 pixels written since. The driver reads nothing ahead.
TEST_P(AssetManagerTest, ALoadTakesThePicturesReadAheadAndAScreensOpeningThatNeedsNoneLetsThemGo) {
    const auto readAhead = [&](const std::string& path) {
        mAssets->enqueue(mFolder / path);
        mAssets->readQueueAhead();
        EXPECT_EQ(mAssets->getNumQueuedAssets(), 0);
        stepUntil([&] { return !mAssets->isReadingAhead(); });
    };
    const auto loadedWidth = [&](const std::string& path, const std::string& name) {
        startLoading(path, name);
        finishLoading();
        return mAssets->getTexture(name)->getWidth();
    };
    for (const char* path : {"map/a.png", "map/b.png", "map/c.png", "title/d.png"}) writePicture(path);
    readAhead("map");
    // Asked again for the same, it keeps what it has read.
    readAhead("map/b.png");
    readAhead("map");
    for (const char* path : {"map/a.png", "map/b.png", "map/c.png"}) Bitmap(2, 2).savePng(mFolder / path);

    const bool lockstep = GetParam();
    const double readThen = lockstep ? 1 : 4;
    EXPECT_EQ(loadedWidth("map/a.png", "a"), readThen);
    // That load took all that was read ahead, and what it did not want went with it.
    EXPECT_EQ(loadedWidth("map/b.png", "b"), 1);

    writePicture("map/c.png");
    readAhead("map/c.png");
    Bitmap(2, 2).savePng(mFolder / "map/c.png");
    // A load under a shown screen leaves it be; a screen's opening that wants none of it lets it go.
    EXPECT_EQ(loadedWidth("title/d.png", "d"), 4);
    EXPECT_EQ(loadedWidth("map/c.png", "c"), readThen);
    writePicture("map/c.png");
    readAhead("map/c.png");
    Bitmap(2, 2).savePng(mFolder / "map/c.png");
    mAssets->setWaitedFor(true);
    loadedWidth("title/d.png", "d");
    mAssets->setWaitedFor(false);
    EXPECT_EQ(loadedWidth("map/c.png", "c"), 1);
}

TEST_P(AssetManagerTest, APurgeAbandonsTheLoadUnderWay) {
    writePicture("a.png");
    startLoading("a.png", "abandoned");
    mAssets->purge();
    step(5);
    EXPECT_THAT(mLog, IsEmpty());
    EXPECT_FALSE(mAssets->hasTexture("a"));
}

}  // namespace
}  // namespace brackmoor
