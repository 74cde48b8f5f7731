#include <chrono>
#include <memory>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/display/render/GlWarmUp.h"
#include "platform/display/render/GpuImage.h"
#include "support/StageTest.h"

namespace brackmoor {
namespace {

class GlWarmUpTest : public StageTest {
protected:
    void TearDown() override {
        GlWarmUp::timeWith({});
        StageTest::TearDown();
    }

    /// A sheet of a shape whose copies the warm-up has not made yet, sent with room for them.
    static std::shared_ptr<GpuImage> addSheet() {
        constexpr int SHEET_SIDE = 64;
        auto sheet = std::make_shared<GpuImage>(PixelSize{SHEET_SIDE, SHEET_SIDE},
                                                [] { return Bitmap(SHEET_SIDE, SHEET_SIDE); });
        sheet->prepare(GpuImage::Mipmaps::Room);
        GlWarmUp::addSheet(sheet);
        return sheet;
    }

    static std::vector<Pixel> screenPixels() {
        const Bitmap shown = Bitmap::readFromScreen(SIDE, SIDE);
        return {shown.getPixels().begin(), shown.getPixels().end()};
    }
};

constexpr std::chrono::nanoseconds NO_TIME{0};
constexpr int MOST_CALLS = 100;  // a piece a call at least
constexpr int SHAPES = 4;        // sides a power of two or not, each way

// Making the smaller copies of a new shape of picture may take a tenth of a second. Where only short pieces may begin,
// those wait and the rest goes on; where any may, the first copies of each shape come first, and after them no sheet's
// shape is new.
TEST_F(GlWarmUpTest, BeginsTheSmallerCopiesOfANewShapeOnlyWhereLongPiecesMay) {
    draw();
    const auto sheet = addSheet();

    constexpr int SHORT_CALLS = 8;
    for (int call = 0; call < SHORT_CALLS; ++call) EXPECT_FALSE(GlWarmUp::run(NO_TIME, GlWarmUp::Pieces::Short));
    EXPECT_EQ(GlWarmUp::countDone(), SHORT_CALLS) << "a short piece a call";
    EXPECT_FALSE(sheet->hasMipmaps()) << "its shape is new";

    for (int shape = 0; shape < SHAPES; ++shape) GlWarmUp::run(NO_TIME);
    EXPECT_FALSE(sheet->hasMipmaps()) << "each shape's first copies come first";
    GlWarmUp::run(NO_TIME, GlWarmUp::Pieces::Short);
    EXPECT_TRUE(sheet->hasMipmaps()) << "no shape is new any more";
}

struct MeasuredShape {
    std::chrono::milliseconds eachReading;  // of the clock: about what each piece takes
    bool sheetShrunk;
};

class GlWarmUpMeasureTest : public GlWarmUpTest, public testing::WithParamInterface<MeasuredShape> {};

// Whether the first copies of a new shape are long is measured: where the first shape's came as quickly as GL takes its
// code from its cache on disk, the others' are short pieces too, which go on where only those may, and then the
// sheet's.
TEST_P(GlWarmUpMeasureTest, CountsANewShapesCopiesShortOnceTheFirstCameFromGlsCache) {
    auto now = std::chrono::steady_clock::time_point{};
    GlWarmUp::timeWith([&, each = GetParam().eachReading] { return now += each; });
    draw();
    const auto sheet = addSheet();

    GlWarmUp::run(NO_TIME);
    for (int call = 1; call <= SHAPES; ++call) GlWarmUp::run(NO_TIME, GlWarmUp::Pieces::Short);
    EXPECT_EQ(sheet->hasMipmaps(), GetParam().sheetShrunk);
}

INSTANTIATE_TEST_SUITE_P(, GlWarmUpMeasureTest,
                         testing::Values(MeasuredShape{std::chrono::milliseconds{2}, true},
                                         MeasuredShape{std::chrono::milliseconds{90}, false}),
                         [](const auto& info) { return info.param.sheetShrunk ? "Quick" : "Built"; });

// Where the pieces must end within a time, as in the pause before the title, none is begun that may outlast it by what
// a piece not expected to be long took so far: on a busy machine a sheet's smaller copies take a hundred milliseconds.
TEST_F(GlWarmUpTest, BeginsNoPieceThatMayOutlastTheTimeLeft) {
    constexpr std::chrono::milliseconds EACH_READING{10};  // of the clock: what each piece takes
    auto now = std::chrono::steady_clock::time_point{};
    GlWarmUp::timeWith([&] { return now += EACH_READING; });
    draw();
    GlWarmUp::run(NO_TIME, GlWarmUp::Pieces::Short);
    const std::size_t done = GlWarmUp::countDone();
    ASSERT_EQ(done, 1);

    GlWarmUp::run(NO_TIME, GlWarmUp::Pieces::Short, EACH_READING * 3 / 2);
    EXPECT_EQ(GlWarmUp::countDone(), done) << "it would end too late";
    GlWarmUp::run(NO_TIME, GlWarmUp::Pieces::Short, EACH_READING * 3);
    EXPECT_EQ(GlWarmUp::countDone(), done + 1);
}

TEST_F(GlWarmUpTest, EndsAndChangesNoPixelAndNoBindingOfTheGame) {
    add<Image>(makeTexture(50, 50, 0xFF8000, 0.5))->setPosition(20, 20);
    draw();
    const auto before = screenPixels();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);

    int calls = 1;
    for (; !GlWarmUp::run(NO_TIME); ++calls) ASSERT_LT(calls, MOST_CALLS);
    EXPECT_GT(calls, 1) << "a piece a call";
    EXPECT_TRUE(GlWarmUp::run(NO_TIME));

    EXPECT_TRUE(screenPixels() == before);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);

    draw();
    EXPECT_TRUE(screenPixels() == before) << "the next frame draws as the last did";
}

// Software GL keeps the code of the game's own programs on disk from one start to the next, but builds its code for
// its own smaller copies anew at every start: the warm-up's copies, a sheet's among them, ask it for none.
TEST_F(GlWarmUpTest, AsksGlForNoSmallerCopiesOfItsOwn) {
    draw();
    static constexpr PixelSize SHEET = {90, 45};
    const auto sheet = std::make_shared<GpuImage>(SHEET, [] { return Bitmap(SHEET.width, SHEET.height); });
    GlWarmUp::addPicture(sheet, true);
    const long before = GpuImage::getGlCopyCount();
    for (int calls = 1; !GlWarmUp::run(NO_TIME); ++calls) ASSERT_LT(calls, MOST_CALLS);
    EXPECT_TRUE(sheet->hasMipmaps());
    EXPECT_EQ(GpuImage::getGlCopyCount(), before);
}

TEST(GlWarmUp, HasNothingToDoWithoutAContext) {
    EXPECT_TRUE(GlWarmUp::run(NO_TIME));
}

}  // namespace
}  // namespace brackmoor
