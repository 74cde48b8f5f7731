/*
 * Checks how pictures and atlases are read, without drawing anything: a bitmap goes to a PNG file
 * and back, fixtures of several layouts are decoded, and an atlas is cut from a sheet by XML. Each
 * test also feeds in bad input, which must throw an Error rather than give a partial result.
 */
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
    // Colour is stored multiplied by alpha: full red at 0.5 gives 255 * 0.5, rounded to 128, in
    // both red and alpha.
    EXPECT_EQ(Bitmap::load(file).at(5, 0), (Pixel{128, 0, 0, 128}));
    // At two pixels a unit, six pixels are three units wide.
    EXPECT_EQ(Texture::fromFile(file, 2)->getWidth(), 3);

    // A PNG's signature and header chunk take 33 bytes, so 40 cuts into what follows them, while
    // 18 ends inside the width field and leaves no size to measure.
    std::filesystem::resize_file(file, 40);
    EXPECT_THROW(Bitmap::load(file), Error);
    std::filesystem::resize_file(file, 18);
    EXPECT_THROW(Bitmap::measure(file), Error);
    EXPECT_THROW(Bitmap::measure(folder / "absent.png"), Error);
    EXPECT_THROW(Bitmap::decode(""), Error);
}

// Pictures with and without alpha are read in one pass each; any other layout is converted first. Either way the
// pixels come out premultiplied, top row first.
TEST(PictureFiles, DecodeEveryLayoutToPremultipliedPixels) {
    const Bitmap rgb = Bitmap::load("tests/platform/display/fixtures/rgb.png");
    ASSERT_EQ((PixelSize{rgb.getWidth(), rgb.getHeight()}), (PixelSize{3, 2}));
    EXPECT_EQ(rgb.at(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(rgb.at(2, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(rgb.at(1, 1), (Pixel{200, 100, 50, 255}));

    const Bitmap greyWithAlpha = Bitmap::load("tests/platform/display/fixtures/grey_alpha.png");
    EXPECT_EQ(greyWithAlpha.at(0, 0), (Pixel{200, 200, 200, 255}));
    EXPECT_EQ(greyWithAlpha.at(1, 0), (Pixel{100, 100, 100, 128}));

    // Two by two needs four pixels, not three.
    EXPECT_THROW(Bitmap(2, 2, std::vector<Pixel>(3)), Error);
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
    // The XML lists run_2 first, so this order comes from sorting.
    EXPECT_EQ(frames[0]->getName(), "run_1");
    // Regions are given in pixels: 10 at scale 2 make 5 units.
    EXPECT_EQ(frames[0]->getWidth(), 5);
    // A single texture needs its full name, not a prefix.
    EXPECT_FALSE(atlas->getTexture("run"));

    // 15 + 10 passes the sheet's right edge at 20.
    EXPECT_THROW(read(R"(<region name="a" x="15" y="0" width="10" height="5"/>)"), Error);
    EXPECT_THROW(read(R"(<region name="a" x="0" y="0" width="wide" height="5"/>)"), Error);
}

}  // namespace
}  // namespace brackmoor
