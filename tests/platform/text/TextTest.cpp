/*
 * Checks how text fields wrap, shrink, grow and draw, and how the vector font paints into bitmaps.
 * Layout tests use a block font whose letters are 10 units wide and high at size 10, so expected
 * sizes can be counted in letters. Drawing tests look at single pixels of the stage or of a
 * bitmap. Fonts are found by name, so the fixture registers the block font first and takes its
 * fonts out again at the end.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "platform/text/TextField.h"
#include "platform/text/VectorFont.h"
#include "support/BlockFont.h"
#include "support/StageTest.h"

namespace brackmoor {
namespace {

class Text : public StageTest {
protected:
    Text() { addBlockFont("blocks"); }
    ~Text() override {
        Font::remove("blocks");
        Font::remove(mVectorFontName);
    }

    Ref<TextField> addField(double width, double height, const std::string& text) {
        return add<TextField>(width, height, text, "blocks", 10, 0xFFFFFF);
    }

    Ref<VectorFont> loadGameFont() {
        // The path starts from the running program, so the working directory does not matter.
        const auto program = std::filesystem::canonical("/proc/self/exe");
        auto font = VectorFont::load(program.parent_path() / "../assets/ipad-1/builtin/game_font.ttf");
        // Kept so that the destructor can remove the font by its name.
        mVectorFontName = font->getName();
        return font;
    }

    std::string mVectorFontName;
};

TEST_F(Text, WrapsAtSpacesAndSkipsMissingGlyphs) {
    // A field of 50 holds five letters. "aaa bbb" needs seven and breaks into two lines of 30;
    // spaces at a break add no width; a no-break space keeps "b b" together; seven letters without
    // a space are split after five. A carriage return with its line feed is one break, so "a", an
    // empty line and "b" make 30. In "яZя" the letter without a glyph takes no room.
    for (const auto& [text, size] : {std::pair<std::string, Point>{"aa bb", {50, 10}},
                                     {"aaa bbb", {30, 20}},
                                     {"aaaaa   b", {50, 20}},
                                     {"aa b\u00A0b", {30, 20}},
                                     {"aaaaaaa", {50, 20}},
                                     {"a\r\n\nb", {10, 30}},
                                     {"яZя", {20, 10}},
                                     {"ac", {15, 10}},
                                     {"", {0, 0}}}) {
        const Rectangle bounds = addField(50, 100, text)->getTextBounds();
        EXPECT_EQ((Point{bounds.width, bounds.height}), size) << text;
    }
}

TEST_F(Text, ShrinksToFitWithoutSplittingWords) {
    const auto field = addField(50, 100, "aaaaaaaaaa");
    field->setAutoScale(true);
    // Ten letters have to share 50 units without being split, so each may be 5 wide at most and
    // the font shrinks to just under that.
    EXPECT_NEAR(field->getTextBounds().height, 4.9, 0.1);

    field->setText("aa");
    // Shorter text returns to its full size, but is not enlarged to fill the field.
    EXPECT_EQ(field->getTextBounds().height, 10);
    field->setHeight(8);
    EXPECT_NEAR(field->getTextBounds().height, 7.8, 0.2);
    // Shrinking changes the letters, not the scale of the field itself.
    EXPECT_EQ(field->getScaleY(), 1);
}

TEST_F(Text, GrowsWithItsTextAtOnce) {
    const auto field = addField(30, 5, "aaa bbb");
    field->setAutoScale(true);
    field->setAutoSize(AutoSize::Vertical);
    // Three letters fit a line, which gives two lines of 10. The field grows from 5 to 20, and the
    // letters are not shrunk to the old height.
    EXPECT_EQ(field->getBounds(), (Rectangle{0, 0, 30, 20}));
    field->setText(std::string(3000, 'a'));
    // 3000 letters at three a line make 1000 lines of 10.
    EXPECT_EQ(field->getHeight(), 10000);

    field->setAutoSize(AutoSize::Horizontal);
    field->setText("aaa bbb");
    field->setFontSize(20);
    // Growing sideways, the text stays on one line: seven letters of 20 make 140, and the height
    // is the 5 it was made with.
    EXPECT_EQ(field->getBounds(), (Rectangle{0, 0, 140, 5}));
}

TEST_F(Text, IsDrawnAlignedAndTintedAndOutlivesItsFontsName) {
    const auto field = addField(100, 100, "a b");
    draw();
    // Centred, the text covers 35 to 65 across and 45 to 55 down, so this is the first pixel of
    // "a"; the middle of the field falls on the space.
    EXPECT_TRUE(shows(35, 45, 0xFFFFFF));
    EXPECT_TRUE(shows(50, 50, 0x000000));

    // The name is gone before the new text is laid out, so the field must go on with the font it
    // already holds.
    Font::remove("blocks");
    field->setHAlign(HAlign::Right);
    field->setVAlign(VAlign::Bottom);
    field->setMarkup(true);
    field->setColor(0x00FF00);
    // The two lines now end in the lower right corner, "a" from 80 to 90 down and "b" from 90 to
    // 100. The tag's colour holds for "a" alone, and "b" falls back to the field's green.
    field->setText("<font color='#FF0000'>a</font><BR/>b");
    draw();
    EXPECT_TRUE(shows(95, 85, 0xFF0000));
    EXPECT_TRUE(shows(95, 95, 0x00FF00));
    EXPECT_TRUE(shows(35, 45, 0x000000));
}

TEST_F(Text, AVectorFontDrawsCentredWithAShadowIntoABitmap) {
    const auto font = loadGameFont();
    // Line breaks need no glyph of their own, so they do not make the answer false.
    EXPECT_TRUE(font->hasGlyphs("Größe\r\nЖук"));
    EXPECT_FALSE(font->hasGlyphs("戦"));
    EXPECT_THROW(VectorFont::load("absent.ttf"), Error);

    // At 0 degrees the shadow falls to the right: the letter is centred at 64 and its shadow at 64
    // + 30 = 94, while the left side stays empty.
    const TextStyle style = {.size = 60, .align = HAlign::Center, .shadow = TextShadow{.distance = 30, .degrees = 0}};
    EXPECT_DOUBLE_EQ(font->measureHeight("HHH HHH", style, 128), 2 * font->measureHeight("I", style, 128));

    Bitmap bitmap(128, 128);
    font->draw(bitmap, "I", style, {0, 0, 128, 128});
    EXPECT_EQ(bitmap.at(64, 35), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(bitmap.at(94, 35).red, 0);
    EXPECT_GT(bitmap.at(94, 35).alpha, 128);
    EXPECT_EQ(bitmap.at(30, 35), Pixel{});
}

// The soft rim of a shadow is as wide as its blur on every side. So strong a shadow darkens fully wherever it reaches.
TEST_F(Text, AVectorFontShadowReachesAsFarAsItsBlur) {
    const auto font = loadGameFont();
    constexpr int SIDE = 200;
    constexpr double BLUR = 12;
    const auto paint = [&](std::optional<TextShadow> shadow) {
        Bitmap picture(SIDE, SIDE);
        // The text starts 50 pixels in, which leaves room for the rim above it and to its left.
        font->draw(picture, "Wq 17", {.size = 40, .shadow = shadow}, {50, 50, SIDE, SIDE});
        return picture;
    };
    const auto extent = [](const Bitmap& picture) {
        // Starts with the sides crossed over, so the first painted pixel sets all four.
        std::array<int, 4> sides = {SIDE, SIDE, 0, 0};  // left, top, right, bottom
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                if (picture.at(x, y).alpha == 0) continue;
                sides = {std::min(sides[0], x), std::min(sides[1], y), std::max(sides[2], x), std::max(sides[3], y)};
            }
        }
        return sides;
    };

    const auto letters = extent(paint(std::nullopt));
    const auto reach = static_cast<int>(BLUR);
    EXPECT_EQ(extent(paint(TextShadow{.distance = 0, .blur = BLUR, .strength = 1e9})),
              (std::array<int, 4>{letters[0] - reach, letters[1] - reach, letters[2] + reach, letters[3] + reach}));
}

// The map paints the pictures of its titles and numbers on threads of their own, while the game paints its other texts.
TEST_F(Text, AVectorFontDrawsOnSeveralThreadsAtOnceAsOnOne) {
    const auto font = loadGameFont();
    constexpr int SIDE = 96;
    constexpr int ROUNDS = 20;
    const auto paint = [&](double size) {
        Bitmap picture(SIDE, SIDE);
        font->draw(picture, "Wq 17", {.size = size, .shadow = TextShadow{}}, {0, 0, SIDE, SIDE});
        return picture;
    };
    // Different sizes, so that the threads do not all ask for the same glyphs.
    const std::vector<double> sizes = {14, 23, 31, 40};
    std::vector<Bitmap> alone;
    // Painted one after another before any thread starts, as the pictures to compare with.
    for (const double size : sizes) alone.push_back(paint(size));

    // Each thread writes its own element. Integers allow that without a lock; the packed bits of a
    // vector of bool would not.
    std::vector<int> mismatches(sizes.size());
    {
        // The threads join when this vector goes out of scope, so the mismatches are read only
        // after the last painting.
        std::vector<std::jthread> painters;
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            // The index is copied, since the loop goes on changing it while the thread runs.
            painters.emplace_back([&, index] {
                for (int round = 0; round < ROUNDS; ++round)
                    mismatches[index] += !std::ranges::equal(paint(sizes[index]).getPixels(), alone[index].getPixels());
            });
        }
    }
    EXPECT_THAT(mismatches, testing::Each(0));
}

TEST_F(Text, TheVectorFontStandsInUntilTheNamedFontArrives) {
    loadGameFont();
    add<TextField>(200, 200, "l", "late", 100, 0xFF0000);
    draw();
    EXPECT_TRUE(shows(100, 100, 0xFF0000));

    // The field is not touched, yet the next drawing must use the font that now has its name; the
    // stroke through the middle is gone.
    addBlockFont("late");
    draw();
    EXPECT_TRUE(shows(100, 100, 0x000000));
    // The fixture does not know this name, so the test removes the font itself.
    Font::remove("late");
}

}  // namespace
}  // namespace brackmoor
