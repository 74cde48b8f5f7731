#include <gtest/gtest.h>

#include "platform/assets/Xml.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor {
namespace {

TEST(PictureFiles, SurviveARoundTripAndAreRefusedWhenCutShort) {
    const TemporaryFolder folder;
    const auto file = folder / "picture.png";
    Bitmap bitmap(6, 4);
    bitmap.at(5, 0) = Pixel::of(0xFF0000, 0.5);
    bitmap.savePng(file);
    EXPECT_EQ(Bitmap::load(file).at(5, 0), (Pixel{128, 0, 0, 128}));
    EXPECT_EQ(Texture::fromFile(file, 2)->getWidth(), 3);

    std::filesystem::resize_file(file, 40);
    EXPECT_THROW(Bitmap::load(file), Error);
    std::filesystem::resize_file(file, 18);
    EXPECT_THROW(Bitmap::measure(file), Error);
    EXPECT_THROW(Bitmap::measure(folder / "absent.png"), Error);
    EXPECT_THROW(Bitmap::decode(""), Error);
}

TEST(PictureFiles, AnAtlasListsRegionsByPrefixInNameOrderAndRefusesBadOnes) {
    const auto sheet = Texture::fromBitmap(Bitmap(20, 20), 2);
    const auto read = [&](const std::string& regions) {
        return make<TextureAtlas>(sheet, Xml::parse("<atlas>" + regions + "</atlas>"));
    };
    const auto atlas = read(R"(<region name="run_2" x="0" y="0" width="4" height="4"/>
                               <region name="walk" x="0" y="0" width="4" height="4"/>
                               <region name="run_1" x="10" y="5" width="10" height="5"/>)");
    const auto frames = atlas->getTextures("run_");
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0]->getName(), "run_1");
    EXPECT_EQ(frames[0]->getWidth(), 5);
    EXPECT_FALSE(atlas->getTexture("run"));

    EXPECT_THROW(read(R"(<region name="a" x="15" y="0" width="10" height="5"/>)"), Error);
    EXPECT_THROW(read(R"(<region name="a" x="0" y="0" width="wide" height="5"/>)"), Error);
}

}  // namespace
}  // namespace brackmoor
