/*
 * Checks that KDAssetManager removes just the assets it is told to, by folder, by single name or
 * by definition. Before each test the fixture writes small files, queues three folders and steps
 * the runtime until they are loaded, so the tests start from one known set of textures, sounds and
 * XML. Assets are held under their file name without folder or extension, and removal has to work
 * that name out from a path.
 */
#include "game/resources/KDAssetManager.h"
#include "platform/display/Bitmap.h"
#include "platform/storage/Files.h"
#include "support/RuntimeTest.h"

namespace brackmoor {
namespace {

using namespace testing;

/// A screen's folder and a neighbour's, both loaded.
class KDAssetManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        for (const char* path : {"screen/sheet.png", "screen/deep/bg.jpg", "other/tank.png"}) writePicture(path);
        // The atlas cuts the 4 by 2 picture into two halves, which makes fx_1 and fx_2 textures of
        // sheet.png.
        writeFile(mFolder / "screen/sheet.xml", R"(<atlas><region name="fx_1" x="0" y="0" width="2" height="2"/>
                                                          <region name="fx_2" x="2" y="0" width="2" height="2"/></atlas>)");
        // The upper-case extension still counts as a sound, and the name keeps its case: HORN.
        writeFile(mFolder / "screen/HORN.MP3", "");
        writeFile(mFolder / "other/shot.mp3", "");
        writeFile(mFolder / "defs/units.xml", "<Definitions/>");
        writeFile(mFolder / "defs/levels.txt", "<Definitions/>");
        for (const char* folder : {"screen", "other", "defs"}) mAssets->enqueue(mFolder / folder);
        mAssets->loadQueue([](double) {});
        // Loading may go on after loadQueue() returns, so the tests have to wait for its end.
        stepUntil([&] { return !mAssets->isLoading(); });
    }

    void writePicture(const std::string& path) {
        create_directories((mFolder / path).parent_path());
        Bitmap(4, 2).savePng(mFolder / path);
    }

    Ref<KDAssetManager> mAssets = make<KDAssetManager>(1);
};

TEST_F(KDAssetManagerTest, ForgettingAFolderTakesAllItLoadedAndNothingElse) {
    ASSERT_TRUE(mAssets->hasTexture("fx_1") && mAssets->hasTexture("bg") && mAssets->hasSound("HORN"));

    mAssets->removeAssetsFromFolder(mFolder / "screen");
    step();
    EXPECT_FALSE(mAssets->getTextureAtlas("sheet"));
    EXPECT_FALSE(mAssets->hasTexture("fx_1") || mAssets->hasTexture("fx_2"));
    EXPECT_FALSE(mAssets->hasTexture("bg"));
    EXPECT_FALSE(mAssets->hasSound("HORN"));
    EXPECT_TRUE(mAssets->hasTexture("tank"));
    EXPECT_TRUE(mAssets->hasSound("shot"));
    EXPECT_TRUE(mAssets->getXml("units"));
}

TEST_F(KDAssetManagerTest, OneAssetGoesByTheKindOfItsFileUnderItsOwnNameOrTheOneGiven) {
    // The path gives the kind and the second argument the name, so this looks for a texture called
    // shot and finds none. The name is returned all the same.
    EXPECT_EQ(mAssets->removeWithName("cards/tank.jpg", "shot"), "shot");
    EXPECT_TRUE(mAssets->hasSound("shot"));  // a picture's path removes no sound
    EXPECT_EQ(mAssets->removeWithName("cards/tank.jpg"), "tank");
    EXPECT_FALSE(mAssets->hasTexture("tank"));
    EXPECT_EQ(mAssets->removeWithName("fx/shot.Mp3"), "shot");
    EXPECT_FALSE(mAssets->hasSound("shot"));
}

TEST_F(KDAssetManagerTest, DefinitionsGoByNameWhateverTheirExtension) {
    mAssets->removeDefinitions(mFolder / "defs");
    EXPECT_FALSE(mAssets->getXml("units"));
    EXPECT_FALSE(mAssets->getXml("levels"));
    EXPECT_TRUE(mAssets->hasTexture("tank"));
}

TEST_F(KDAssetManagerTest, AMissingFolderIsTracedWhileVerboseAndRemovesNothing) {
    // Lines traced during loading would spoil the check for an empty trace.
    mTrace.clear();
    mAssets->removeAssetsFromFolder(mFolder / "absent");
    EXPECT_THAT(mTrace, IsEmpty());
    mAssets->setVerbose(true);
    mAssets->removeAssetsFromFolder(mFolder / "absent");
    EXPECT_THAT(mTrace, ElementsAre(HasSubstr("File or directory not found: '" + (mFolder / "absent").string())));
    EXPECT_TRUE(mAssets->hasTexture("fx_1") && mAssets->hasTexture("tank"));
}

TEST_F(KDAssetManagerTest, TheQueueListsEachFileWithAComma) {
    EXPECT_EQ(mAssets->queueToString(), "");
    mAssets->enqueue(mFolder / "other");
    // The files are listed although they were loaded before, in name order and with a comma after
    // the last one too.
    EXPECT_EQ(mAssets->queueToString(),
              (mFolder / "other/shot.mp3").string() + "," + (mFolder / "other/tank.png").string() + ",");
}

}  // namespace
}  // namespace brackmoor
