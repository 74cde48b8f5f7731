#include <gtest/gtest.h>

#include "bake/pictures/UnpackedPictures.h"
#include "platform/display/Bitmap.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor::bake {
namespace {

std::vector<Pixel> pixelsOf(const Bitmap& bitmap) {
    return {bitmap.getPixels().begin(), bitmap.getPixels().end()};
}

// Every shade of alpha over a few colours, which premultiplying rounds; not square, so that rows and columns show.
Bitmap shades(std::uint8_t tint) {
    Bitmap bitmap(16, 48);
    for (int i = 0; i < 16 * 48; ++i) {
        const auto alpha = static_cast<std::uint8_t>(std::min(255, i / 3));
        const auto channel = [&](int salt) { return static_cast<std::uint8_t>((i * salt + tint) % 256); };
        bitmap.at(i % 16, i / 16) = {channel(7), channel(31), channel(101), alpha};
    }
    return bitmap;
}

// The game reads the unpacked form in the PNG's stead, so it must give the PNG's pixels exactly, and only stand for the
// PNG that it was made from.
TEST(UnpackedPicture, ReadsBackToItsPngsPixelsAndOnlyForThatPng) {
    const TemporaryFolder folder;
    const auto png = folder / "shades.png";
    const auto alone = folder / "alone.png";
    const auto form = folder / "shades.png.pixels";
    shades(0).savePng(png);
    std::filesystem::copy_file(png, alone);
    writeFile(form, unpack(readFile(png)));

    const Bitmap fromPng = Bitmap::load(alone);
    const Bitmap unpacked = Bitmap::load(png);
    ASSERT_EQ(unpacked.getWidth(), 16);
    ASSERT_EQ(unpacked.getHeight(), 48);
    EXPECT_EQ(pixelsOf(unpacked), pixelsOf(fromPng));

    // A PNG changed since, or a form cut short or not ours, is read from the PNG.
    shades(40).savePng(png);
    shades(40).savePng(alone);
    EXPECT_EQ(pixelsOf(Bitmap::load(png)), pixelsOf(Bitmap::load(alone)));
    const std::string made = unpack(readFile(png));
    std::string flipped = made;
    flipped[flipped.size() / 2] = static_cast<char>(~flipped[flipped.size() / 2]);
    for (const std::string& damaged :
         {made.substr(0, made.size() - 1), made.substr(0, 20), flipped, std::string(made.size(), 'x')}) {
        writeFile(form, damaged);
        EXPECT_EQ(pixelsOf(Bitmap::load(png)), pixelsOf(Bitmap::load(alone)));
    }
}

}  // namespace
}  // namespace brackmoor::bake
