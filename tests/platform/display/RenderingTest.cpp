#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/display/Image.h"
#include "platform/display/MaskedSprite.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/render/FilterStore.h"
#include "platform/display/render/GlVersion.h"
#include "platform/display/render/GpuImage.h"
#include "platform/display/render/Painter.h"
#include "support/StageTest.h"

namespace brackmoor {
namespace {

constexpr Rgb BLACK = 0x000000;
constexpr Rgb WHITE = 0xFFFFFF;
constexpr Rgb RED = 0xFF0000;
constexpr Rgb GREEN = 0x00FF00;
constexpr Rgb BLUE = 0x0000FF;

template <class ColorAt>
Ref<Texture> paintTexture(int side, ColorAt colorAt) {
    Bitmap bitmap(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) bitmap.at(x, y) = Pixel::of(colorAt(x, y), 1);
    }
    return Texture::fromBitmap(std::move(bitmap));
}

class Rendering : public StageTest {
protected:
    /// A picture of noise, in which any change in how it is sampled shows.
    static Ref<Texture> paintNoise(int side = NOISE_SIDE) {
        return paintTexture(
            side, [](int x, int y) { return static_cast<Rgb>((x * 7919 + y * 104729) * 2654435761U) & WHITE; });
    }

    /// The screen with only `texture` on it, scaled.
    std::vector<Pixel> show(const Ref<Texture>& texture, double scaleX, double scaleY) {
        const auto image = add<Image>(texture);
        image->setScaleX(scaleX);
        image->setScaleY(scaleY);
        draw();
        image->removeFromParent();
        return {mPicture.getPixels().begin(), mPicture.getPixels().end()};
    }

    static constexpr int NOISE_SIDE = 64;
};

TEST_F(Rendering, BlendsByModeWithInheritedAlphaAndTint) {
    struct Case {
        BlendMode mode;
        double textureAlpha;
        double parentAlpha;
        Rgb expected;
    };
    mStage->addChild(makeQuad({0, 0, 100, 100}, BLUE));
    for (const auto& [mode, textureAlpha, parentAlpha, expected] : {Case{BlendMode::Normal, 0.5, 0.5, 0x4000BF},
                                                                    {BlendMode::Add, 1, 0.5, 0x8000FF},
                                                                    {BlendMode::Opaque, 0.5, 1, 0x800000},
                                                                    {BlendMode::Opaque, 1, 0.5, 0x80007F}}) {
        const auto parent = add<Sprite>();
        const auto image = make<Image>(makeTexture(20, 20, WHITE, textureAlpha));
        image->setColor(RED);
        parent->addChild(image);
        parent->setAlpha(parentAlpha);
        parent->setBlendMode(mode);
        draw();
        EXPECT_TRUE(shows(10, 10, expected)) << std::hex << expected;
        parent->removeFromParent();
    }
}

TEST_F(Rendering, DrawsRegionsUprightAndSharpInOneBatchPerRunOfAPicture) {
    const auto sheet = paintTexture(20, [](int x, int y) { return x < 10 ? RED : y < 10 ? GREEN : BLUE; });
    add<Image>(sheet->region({10, 0, 10, 20}))->setPosition(50.4, 50.4);
    add<Image>(nullptr);
    const auto batch = add<QuadBatch>();
    batch->addImage(make<Image>(sheet->region({0, 0, 10, 10})));
    draw();
    EXPECT_TRUE(shows(50, 50, GREEN));
    EXPECT_TRUE(shows(59, 69, BLUE));
    EXPECT_TRUE(shows(60, 69, BLACK));
    EXPECT_TRUE(shows(5, 5, RED));
    EXPECT_EQ(mStage->getDrawCallCount(), 1);

    mStage->addChildAt(makeQuad({0, 0, 1, 1}), 1);
    draw();
    EXPECT_EQ(mStage->getDrawCallCount(), 2) << "a quad that is not in the way splits no batch";

    mStage->addChildAt(makeQuad({0, 0, 55, 55}), 1);
    draw();
    EXPECT_GE(mStage->getDrawCallCount(), 3);
    EXPECT_TRUE(shows(5, 5, RED));
    EXPECT_FALSE(shows(52, 52, GREEN));
}

TEST_F(Rendering, AveragesFineDetailOfAPictureDrawnSmall) {
    add<Image>(paintTexture(120, [](int x, int) { return x % 4 == 0 ? WHITE : BLACK; }))->setScale(0.125);
    draw();
    EXPECT_TRUE(shows(7, 7, 0x404040, 12));
}

// Smaller copies made while loading stay unused until the picture is first drawn small, so that a picture squeezed
// one way only looks as it did before they were made ahead: made as it is sent, or later into the room left for them.
TEST_F(Rendering, APictureWithItsSmallerCopiesMadeAheadLooksTheSameAtEachSize) {
    const auto ahead = paintNoise();
    const auto later = paintNoise();
    const auto plain = paintNoise();
    draw();
    ahead->getGpuImage()->prepare(GpuImage::Mipmaps::Made);
    later->getGpuImage()->prepare(GpuImage::Mipmaps::Room);
    draw();
    later->getGpuImage()->prepare(GpuImage::Mipmaps::Made);

    struct Scale {
        double x;
        double y;
    };
    for (const auto [x, y] : {Scale{1, 1}, Scale{0.4, 1.25}, Scale{0.3, 0.3}}) {
        const auto expected = show(plain, x, y);
        EXPECT_TRUE(show(ahead, x, y) == expected) << "at " << x << " by " << y;
        EXPECT_TRUE(show(later, x, y) == expected) << "with room, at " << x << " by " << y;
    }
}

// A large picture is sent to GL a part a frame, and drawn before its last part it is sent whole at once. Its memory may
// be touched ahead, off the frame thread, for GL to take those pages: then setting it aside is no long step, and the
// picture looks the same.
TEST_F(Rendering, APictureSentInPartsLooksAsOneSentWhole) {
    const auto parts = paintNoise();
    const auto halfway = paintNoise();
    const auto touched = paintNoise();
    const auto touchedHalfway = paintNoise();
    const auto whole = paintNoise();
    draw();
    constexpr std::size_t FIVE_ROWS = NOISE_SIDE * 5;
    const bool touches = touched->getGpuImage()->touchAhead(GpuImage::Mipmaps::Made, FIVE_ROWS);
    EXPECT_EQ(touchedHalfway->getGpuImage()->touchAhead(GpuImage::Mipmaps::None, FIVE_ROWS), touches);
    EXPECT_FALSE(whole->getGpuImage()->touchAhead(GpuImage::Mipmaps::None, NOISE_SIDE * NOISE_SIDE)) << "in one part";
    EXPECT_NE(touched->getGpuImage()->isLongStep(GpuImage::Mipmaps::Made, FIVE_ROWS), touches);
    for (const auto& picture : {parts, touched}) {
        auto& image = *picture->getGpuImage();
        int steps = 1;
        for (; !image.prepareStep(GpuImage::Mipmaps::Made, FIVE_ROWS); ++steps) ASSERT_LT(steps, NOISE_SIDE);
        EXPECT_GT(steps, NOISE_SIDE / 5) << "a part a step";
        EXPECT_FALSE(image.isTouchedAhead());
    }
    for (const auto& picture : {halfway, touchedHalfway})
        for (int step = 0; step < 3; ++step) picture->getGpuImage()->prepareStep(GpuImage::Mipmaps::None, FIVE_ROWS);

    for (const double scale : {1.0, 0.3}) {
        const auto expected = show(whole, scale, scale);
        for (const auto& picture : {parts, halfway, touched, touchedHalfway})
            EXPECT_TRUE(show(picture, scale, scale) == expected) << "at " << scale;
    }
}

// The map's pictures come and go as the player scrolls, all of one size: a new one takes the texture of one that is
// gone, without new memory, and looks as one sent anew, whether it was sent whole or in parts; its first step is then
// no long one. A texture that no picture takes goes back to GL after a while, and one with room for smaller copies goes
// at once.
TEST_F(Rendering, APictureTakesTheTextureOfAGoneOneOfItsSizeAndLooksAsOneSentAnew) {
    const auto expected = show(paintNoise(), 1, 1);
    struct PassedOn {
        bool kept;
        bool longFirstStep;
        Ref<Texture> next;  // where it took the gone one's texture
    };
    const auto texturePassedOn = [](GpuImage::Mipmaps gone, int side, std::size_t pixelsAStep) {
        auto old = paintTexture(NOISE_SIDE, [](int, int) { return RED; });
        old->getGpuImage()->prepare(gone);
        const unsigned name = old->getGpuImage()->getName();
        old.reset();
        releaseUnreferencedObjects();
        const bool kept = glIsTexture(name) == GL_TRUE;
        const auto next = paintNoise(side);
        const bool longFirstStep = next->getGpuImage()->isLongStep(GpuImage::Mipmaps::None, pixelsAStep);
        while (!next->getGpuImage()->prepareStep(GpuImage::Mipmaps::None, pixelsAStep)) {
        }
        return PassedOn{kept, longFirstStep, next->getGpuImage()->getName() == name ? next : nullptr};
    };
    constexpr std::size_t FIVE_ROWS = NOISE_SIDE * 5;
    for (const std::size_t pixels : {std::size_t{NOISE_SIDE * NOISE_SIDE}, FIVE_ROWS}) {
        const auto passedOn = texturePassedOn(GpuImage::Mipmaps::None, NOISE_SIDE, pixels);
        EXPECT_TRUE(passedOn.kept);
        EXPECT_FALSE(passedOn.longFirstStep) << pixels << " pixels a step";
        ASSERT_TRUE(passedOn.next) << pixels << " pixels a step";
        EXPECT_TRUE(show(passedOn.next, 1, 1) == expected) << pixels << " pixels a step";
    }
    EXPECT_FALSE(texturePassedOn(GpuImage::Mipmaps::Room, NOISE_SIDE, FIVE_ROWS).kept) << "with room for copies";
    const auto otherSize = texturePassedOn(GpuImage::Mipmaps::None, NOISE_SIDE / 2, FIVE_ROWS);
    EXPECT_FALSE(otherSize.next) << "of another size";
    EXPECT_TRUE(otherSize.longFirstStep) << "of another size";

    auto gone = paintNoise();
    gone->getGpuImage()->prepare();
    const unsigned name = gone->getGpuImage()->getName();
    gone.reset();
    releaseUnreferencedObjects();
    draw();
    EXPECT_TRUE(glIsTexture(name));
    for (int frame = 0; frame < 60; ++frame) draw();
    EXPECT_FALSE(glIsTexture(name)) << "kept for good";
}

// Where GL can, the smaller copies that a load makes are made a level or a few a step, each from the one above, and
// they look as those that GL makes all at once, at every size, for sides that halve evenly or not. Only a level made
// from one larger than a step counts as long.
TEST_F(Rendering, SmallerCopiesMadeALevelAStepLookAsThoseMadeAllAtOnce) {
    draw();
    if (!isGles3()) GTEST_SKIP() << "GL ES 2 makes them all at once";
    constexpr int LEVELS = 6;  // 64 and 90 pixels a side both halve six times down to one
    for (const int side : {NOISE_SIDE, 90}) {
        const auto steps = paintNoise(side);
        const auto atOnce = paintNoise(side);
        auto& image = *steps->getGpuImage();
        image.prepare(GpuImage::Mipmaps::Room);
        const std::size_t half = static_cast<std::size_t>(side * side) / 2;
        int made = 1;
        for (;; ++made) {
            ASSERT_TRUE(image.makesSmallerCopiesNext(GpuImage::Mipmaps::Made));
            // A pass over more than a step's pixels is a long step; the later, smaller ones are not.
            EXPECT_EQ(image.isLongStep(GpuImage::Mipmaps::Made, half), made == 1) << side << ", level " << made;
            if (image.prepareStep(GpuImage::Mipmaps::Made, 1)) break;
            ASSERT_FALSE(image.hasMipmaps()) << "not before the last";
            ASSERT_LT(made, LEVELS);
        }
        EXPECT_EQ(made, LEVELS) << side;

        for (const double scale : {1.0, 0.6, 0.3, 0.1, 0.04}) {
            const auto expected = show(atOnce, scale, scale);
            EXPECT_TRUE(show(steps, scale, scale) == expected) << side << " at " << scale;
        }
    }
}

// GL is never asked for smaller copies of its own: a picture whose sides are powers of two, or one of other sides that
// asks for them at once (the splash's spinner) where its odd sides are short, has them made by the game from its
// pixels; any other has them drawn by the game's own program, as GL draws them. Software GL thus builds no code of
// its own for them, which it would build again at every start. Whichever way, as it is sent, once drawn small or a
// level a step, every copy is the same as GL's own, to the byte, translucent pixels, narrow, odd and long sides
// included.
TEST_F(Rendering, SmallerCopiesThatTheGameMakesAreGlsOwn) {
    draw();
    if (!isGles3()) GTEST_SKIP() << "GL ES 2 reads only the picture itself back";
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    const auto readLevel = [&](const GpuImage& image, int level, PixelSize size) {
        glBindFramebuffer(GL_FRAMEBUFFER, reader);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.getName(), level);
        std::vector<Pixel> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        return pixels;
    };
    const auto expectGlsCopies = [&](const GpuImage& ours, const GpuImage& byGl, const char* way) {
        EXPECT_TRUE(ours.hasMipmaps()) << way;
        const PixelSize size = ours.getSize();
        PixelSize level = size;
        for (int index = 1; level.width > 1 || level.height > 1; ++index) {
            level = {std::max(level.width / 2, 1), std::max(level.height / 2, 1)};
            EXPECT_TRUE(readLevel(ours, index, level) == readLevel(byGl, index, level))
                << size.width << " by " << size.height << ", " << way << ", copy " << index;
        }
    };
    using Make = void (*)(GpuImage&);
    const std::vector<std::pair<const char*, Make>> ways = {
        {"as it is sent", [](GpuImage& image) { image.prepare(GpuImage::Mipmaps::Made); }},
        {"once drawn small",
         [](GpuImage& image) {
             image.prepare();
             image.bind();
             image.useMipmaps();
         }},
        {"a level a step",
         [](GpuImage& image) {
             image.prepare(GpuImage::Mipmaps::Room);
             while (!image.prepareStep(GpuImage::Mipmaps::Made, 1)) {
             }
         }},
    };
    for (const PixelSize size :
         {PixelSize{64, 64}, PixelSize{128, 8}, PixelSize{4, 32}, PixelSize{1, 16}, PixelSize{110, 110},
          PixelSize{229, 27}, PixelSize{7, 5}, PixelSize{231, 12}, PixelSize{129, 128}, PixelSize{11, 231},
          PixelSize{12, 1158}, PixelSize{1447, 3}, PixelSize{584, 194}}) {
        Bitmap picture(size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const auto noise = static_cast<unsigned>((x * 7919 + y * 104729) * 2654435761U);
                const auto alpha = static_cast<std::uint8_t>(noise >> 24);
                const auto part = [&](int shift) { return static_cast<std::uint8_t>((noise >> shift) % (alpha + 1U)); };
                picture.at(x, y) = {part(0), part(8), part(16), alpha};
            }
        }
        GpuImage byGl(size, [picture] { return picture; });
        byGl.prepare(GpuImage::Mipmaps::Room);
        byGl.bind();
        glGenerateMipmap(GL_TEXTURE_2D);

        const long glCopiesBefore = GpuImage::getGlCopyCount();
        for (const auto& [way, make] : ways) {
            GpuImage ours(size, [picture] { return picture; });
            make(ours);
            expectGlsCopies(ours, byGl, way);
        }
        // As the spinner is drawn: sent as it is first drawn, small.
        GpuImage ours(size, [picture] { return picture; });
        ours.makeOwnCopiesAtOnce();
        ours.bind();
        ours.useMipmaps();
        expectGlsCopies(ours, byGl, "asked for at once");
        EXPECT_EQ(GpuImage::getGlCopyCount(), glCopiesBefore) << size.width << " by " << size.height << ": by GL";
    }
    glDeleteFramebuffers(1, &reader);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Rendering, FadesBetweenCornersAndClips) {
    const auto window = add<Sprite>();
    const auto quad = makeQuad({0, 0, 100, 100});
    quad->setCornerAlpha(Corner::TopLeft, 0);
    quad->setCornerAlpha(Corner::TopRight, 0);
    window->addChild(quad);
    window->setClipRect(Rectangle{0, 0, 50, 80});
    mStage->addChild(makeQuad({150, 150, 10, 10}, RED));
    draw();
    EXPECT_TRUE(shows(10, 25, 0x404040));
    EXPECT_TRUE(shows(49, 75, 0xC0C0C0));
    EXPECT_TRUE(shows(50, 75, BLACK));
    EXPECT_TRUE(shows(10, 80, BLACK));
    EXPECT_TRUE(shows(155, 155, RED));
}

TEST_F(Rendering, KeepsTheBorderOfANineSliceImage) {
    const auto framed = paintTexture(30, [](int x, int y) {
        return std::min({x, y, 29 - x, 29 - y}) < 5 ? RED : BLUE;
    });
    add<NineSliceImage>(framed, Rectangle{10, 10, 10, 10})->setSize(150, 90);
    draw();
    EXPECT_TRUE(shows(4, 45, RED));
    EXPECT_TRUE(shows(5, 45, BLUE));
    EXPECT_TRUE(shows(144, 84, BLUE));
    EXPECT_TRUE(shows(149, 89, RED));
}

TEST_F(Rendering, ShowsMaskedChildrenOnlyUnderTheMasksPixels) {
    const auto mask = make<Sprite>();
    mask->addChild(makeQuad({0, 0, 10, 10}));
    mask->addChild(makeQuad({30, 30, 10, 10}));
    const auto masked = add<MaskedSprite>(mask);
    masked->addChild(makeQuad({-100, 0, 135, 100}, GREEN));
    masked->setPosition(20, 20);
    draw();
    EXPECT_TRUE(shows(25, 25, GREEN));
    EXPECT_TRUE(shows(52, 55, GREEN));
    EXPECT_TRUE(shows(57, 55, BLACK));
    EXPECT_TRUE(shows(25, 55, BLACK));
    EXPECT_EQ(masked->getWidth(), 40);
}

// A band of light that crosses a button redraws the band each frame but not the button beneath it, whether the mask is
// on show elsewhere or not, until something in the mask changes, however deep.
TEST_F(Rendering, AMaskIsDrawnAgainOnlyOnceItChanges) {
    for (const bool shownElsewhere : {false, true}) {
        const auto mask = make<Sprite>();
        mask->addChild(makeQuad({0, 0, 10, 10}));
        mask->addChild(makeQuad({30, 30, 10, 10}));
        const auto inner = make<Sprite>();
        const auto corner = makeQuad({30, 0, 10, 10});
        inner->addChild(corner);
        mask->addChild(inner);
        const auto masked = add<MaskedSprite>(mask);
        const auto band = makeQuad({0, 0, 10, 40}, GREEN);
        masked->addChild(band);
        // The mask is placed in the masked sprite as on the stage, so the sprite makes up for where it is shown.
        const double shownAt = shownElsewhere ? 100 : 0;
        if (shownElsewhere) {
            mStage->addChild(mask);
            mask->setPosition(shownAt, shownAt);
        }
        masked->setPosition(20 - shownAt, 20 - shownAt);
        band->setY(shownAt);

        draw();
        band->setX(shownAt + 30);
        draw();
        const int drawCallsWhileKept = mStage->getDrawCallCount();
        EXPECT_TRUE(shows(55, 25, GREEN)) << shownElsewhere;
        EXPECT_TRUE(shows(25, 25, BLACK)) << shownElsewhere;

        corner->setVisible(false);
        draw();
        EXPECT_EQ(mStage->getDrawCallCount(), drawCallsWhileKept + 1) << shownElsewhere;
        EXPECT_TRUE(shows(55, 25, BLACK)) << shownElsewhere;
        EXPECT_TRUE(shows(55, 55, GREEN)) << shownElsewhere;
        band->setX(shownAt);
        draw();
        EXPECT_EQ(mStage->getDrawCallCount(), drawCallsWhileKept) << shownElsewhere;
        EXPECT_TRUE(shows(25, 25, GREEN)) << shownElsewhere;
        mStage->removeChildren();
    }
}

TEST_F(Rendering, RecoloursThroughAMatrix) {
    const auto quad = add<Quad>(20, 20, 0xC00000);
    for (const auto& [matrix, expected] : {std::pair<ColorMatrix, Rgb>{{}, 0xC00000},
                                           {ColorMatrix::saturation(-1), 0x393939},
                                           {ColorMatrix::brightness(0.2), 0xF33333},
                                           {ColorMatrix::contrast(0.5), 0xE00000},
                                           {ColorMatrix::hue(2.0 / 3), 0x00C000},
                                           {ColorMatrix::inversion(), 0x3FFFFF}}) {
        quad->setFilter(Filter::colorMatrix(matrix));
        draw();
        EXPECT_TRUE(shows(10, 10, expected)) << std::hex << expected;
    }
}

TEST_F(Rendering, PutsShadowsAndGlowsBehindTheSharpSubjectAndBlursIt) {
    const auto quad = makeQuad({50, 50, 60, 60}, RED);
    mStage->addChild(quad);
    quad->setFilter(Filter::dropShadow(30, 0, BLUE, 0.5));
    draw();
    EXPECT_TRUE(shows(109, 80, RED));
    EXPECT_TRUE(shows(120, 80, 0x000080));
    EXPECT_TRUE(shows(45, 80, BLACK));

    quad->setFilter(Filter::glow(GREEN, 1, 15, 1));
    draw();
    EXPECT_TRUE(shows(50, 80, RED));
    EXPECT_GT(mPicture.at(48, 80).green, 128);
    EXPECT_NEAR(mPicture.at(48, 80).green, mPicture.at(111, 80).green, 3);
    EXPECT_TRUE(shows(80, 135, BLACK));

    quad->setFilter(Filter::blur(4));
    draw();
    EXPECT_TRUE(shows(50, 80, 0x900000, 16));
}

// A halo blurs only its subject's coverage, and to the bit as a blur blurs colour: around a subject of many colours,
// a white halo shows what a blur of the same subject in white shows.
TEST_F(Rendering, AHaloBlursItsSubjectsCoverageAsABlurBlursColour) {
    constexpr Rectangle SUBJECT = {68, 68, NOISE_SIDE, NOISE_SIDE};
    const auto paintSubject = [](bool white) {
        Bitmap bitmap(NOISE_SIDE, NOISE_SIDE);
        for (int y = 0; y < NOISE_SIDE; ++y) {
            for (int x = 0; x < NOISE_SIDE; ++x) {
                const unsigned noise = (x * 7919 + y * 104729) * 2654435761U;
                bitmap.at(x, y) = Pixel::of(white ? WHITE : noise & WHITE, (noise >> 24) / 255.0);
            }
        }
        return Texture::fromBitmap(std::move(bitmap));
    };
    const auto around = [&](bool white, const Ref<Filter>& filter) {
        const auto image = add<Image>(paintSubject(white));
        image->setPosition(SUBJECT.x, SUBJECT.y);
        image->setFilter(filter);
        draw();
        image->removeFromParent();
        std::vector<Pixel> pixels;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                if (!SUBJECT.contains({x + 0.5, y + 0.5})) pixels.push_back(mPicture.at(x, y));
            }
        }
        return pixels;
    };
    const auto halo = around(false, Filter::dropShadow(0, 0, WHITE, 1, 4));
    EXPECT_TRUE(halo == around(true, Filter::blur(4, 0.5)));
    EXPECT_TRUE(std::ranges::any_of(halo, [](Pixel pixel) { return pixel.red > 0; }));
}

// A filter drawn again goes through the layers that it drew before, and each effect replaces every pixel of its
// layer: nothing of their earlier pictures shows, and the object looks as one drawn that way from the start.
TEST_F(Rendering, AFilterDrawnAgainLooksAsOneDrawnOnlyOnce) {
    const auto picture = [this] {
        return std::vector<Pixel>(mPicture.getPixels().begin(), mPicture.getPixels().end());
    };
    const auto showFiltered = [this](const Ref<Filter>& filter) {
        const auto view = add<Sprite>();
        view->addChild(makeQuad({40, 40, 80, 80}, WHITE));
        view->setFilter(filter);
        return view;
    };
    const auto fade = [](const Ref<Sprite>& view) {
        const auto quad = as<Quad>(view->getChildAt(0));
        quad->setColor(RED);
        quad->setAlpha(0.5);
    };
    for (const auto& filter : {Filter::dropShadow(12, 0.8, BLUE, 0.7, 6), Filter::glow(GREEN, 0.6, 10, 1),
                               Filter::blur(3), Filter::colorMatrix(ColorMatrix::hue(0.3))}) {
        const auto redrawn = showFiltered(filter);
        draw();
        fade(redrawn);
        draw();
        const auto again = picture();
        redrawn->removeFromParent();

        const auto once = showFiltered(filter);
        fade(once);
        draw();
        EXPECT_TRUE(picture() == again) << static_cast<int>(filter->getSettings().kind);
        once->removeFromParent();
    }
}

// A filter's output made between frames is taken by the first frame that shows the same picture through the same
// filter at the same resolution: the same to the bit as the output it would have drawn, and without drawing any of
// the filter's passes. A subject that differs in what shows draws its own, and never into the one it took.
TEST_F(Rendering, AFilterOutputMadeAheadIsTheOneTheFrameWouldDrawAndSparesItsPasses) {
    struct Case {
        Ref<Filter> filter;
        double scale;  // pixels a unit, which the shadow's blur caps and the glow's and the blur's do not
    };
    draw();
    Painter& painter = *Painter::getLatest();
    const auto noise = paintNoise();
    const auto showAt = [&](const Ref<Filter>& filter, double scale, Rgb tint = WHITE) {
        const auto image = add<Image>(noise);
        image->setPosition(40, 40);
        image->setScale(scale);
        image->setColor(tint);
        image->setFilter(filter);
        const long passesBefore = painter.getLayerPassCount();
        draw();
        const long passes = painter.getLayerPassCount() - passesBefore;
        std::vector<Pixel> pixels(mPicture.getPixels().begin(), mPicture.getPixels().end());
        return std::tuple{image, pixels, passes};
    };
    for (const auto& [filter, scale] : {Case{Filter::dropShadow(8, -3.75, BLACK, 0.8), 1.25},
                                        {Filter::glow(GREEN, 1, 2, 2), 1.5},
                                        {Filter::blur(1, 2), 1}}) {
        const auto kind = static_cast<int>(filter->getSettings().kind);
        const auto [drawn, inFrame, passesInFrame] = showAt(filter, scale);
        drawn->removeFromParent();
        EXPECT_GT(passesInFrame, 0) << kind;

        FilterStore store;
        const auto ahead = make<Image>(noise);
        ahead->setFilter(make<Filter>(filter->getSettings()));
        ASSERT_TRUE(store.make(*ahead, painter, scale)) << kind;
        const auto [taken, fromStore, passesTaking] = showAt(filter, scale);
        EXPECT_TRUE(fromStore == inFrame) << kind;
        EXPECT_EQ(passesTaking, 0) << kind;

        // Tinted, the same object draws its own output; the stored one is left as it was made.
        taken->setColor(RED);
        draw();
        EXPECT_FALSE(std::vector<Pixel>(mPicture.getPixels().begin(), mPicture.getPixels().end()) == inFrame);
        taken->removeFromParent();
        const auto [again, fromStoreAgain, passesAgain] = showAt(filter, scale);
        EXPECT_TRUE(fromStoreAgain == inFrame) << kind;
        again->removeFromParent();

        // Any other tint or resolution draws the passes as ever.
        const auto [tinted, tintedPixels, passesTinted] = showAt(filter, scale, BLUE);
        tinted->removeFromParent();
        EXPECT_GT(passesTinted, 0) << kind;
        const auto [rescaled, rescaledPixels, passesRescaled] = showAt(filter, scale * 0.5);
        rescaled->removeFromParent();
        EXPECT_GT(passesRescaled, 0) << kind;
    }
}

// Made between frames a pass at a time, so that no frame waits for GL to draw several, the output is the same to the
// bit as the one the frame would draw, and the frame that shows it draws none of the passes.
TEST_F(Rendering, AFilterOutputMadeAheadAPassAtATimeIsTheSameAndDrawsOnePassACall) {
    draw();
    Painter& painter = *Painter::getLatest();
    const auto noise = paintNoise();
    const auto showAt = [&](const Ref<Filter>& filter) {
        const auto image = add<Image>(noise);
        image->setPosition(40, 40);
        image->setFilter(filter);
        const long passesBefore = painter.getLayerPassCount();
        draw();
        image->removeFromParent();
        return std::pair{std::vector<Pixel>(mPicture.getPixels().begin(), mPicture.getPixels().end()),
                         painter.getLayerPassCount() - passesBefore};
    };
    for (const auto& filter :
         {Filter::dropShadow(8, -3.75, BLACK, 0.8), Filter::blur(1, 2), Filter::colorMatrix(ColorMatrix::hue(0.3))}) {
        const auto kind = static_cast<int>(filter->getSettings().kind);
        const auto [inFrame, passesInFrame] = showAt(filter);

        FilterStore store;
        const auto ahead = make<Image>(noise);
        ahead->setFilter(make<Filter>(filter->getSettings()));
        long passesBefore = painter.getLayerPassCount();
        ASSERT_TRUE(store.beginMaking(*ahead, painter, 1)) << kind;
        long passesAhead = painter.getLayerPassCount() - passesBefore;
        EXPECT_EQ(passesAhead, 1) << kind;
        for (bool left = true; left;) {
            passesBefore = painter.getLayerPassCount();
            left = store.continueMaking(painter);
            EXPECT_EQ(painter.getLayerPassCount() - passesBefore, 1) << kind;
            ++passesAhead;
        }
        EXPECT_FALSE(store.isMaking()) << kind;
        EXPECT_EQ(passesAhead, passesInFrame) << kind;

        const auto [taken, passesTaking] = showAt(filter);
        EXPECT_TRUE(taken == inFrame) << kind;
        EXPECT_EQ(passesTaking, 0) << kind;
    }
}

// A popup's store may outlive the screen's made before it: whichever goes first, filters look in the newest left.
TEST_F(Rendering, FilterStoresMayGoInAnyOrder) {
    auto older = std::make_unique<FilterStore>();
    auto newer = std::make_unique<FilterStore>();
    EXPECT_EQ(FilterStore::getCurrent(), newer.get());
    older.reset();
    EXPECT_EQ(FilterStore::getCurrent(), newer.get());
    newer.reset();
    EXPECT_EQ(FilterStore::getCurrent(), nullptr);
}

TEST_F(Rendering, ReusesFilterOutputUntilSomethingInsideChanges) {
    const auto view = add<Sprite>();
    const auto inner = make<Sprite>();
    const auto quad = makeQuad({0, 0, 20, 20}, BLACK);
    inner->addChild(quad);
    view->addChild(inner);
    view->setFilter(Filter::colorMatrix(ColorMatrix::inversion()));
    draw();

    view->setX(50);
    draw();
    EXPECT_EQ(mStage->getDrawCallCount(), 1);
    EXPECT_TRUE(shows(60, 10, WHITE));

    quad->setColor(RED);
    draw();
    EXPECT_TRUE(shows(60, 10, 0x00FFFF));

    quad->setVisible(false);
    draw();
    quad->setColor(BLUE);
    quad->setVisible(true);
    draw();
    EXPECT_TRUE(shows(60, 10, 0xFFFF00));
}

TEST_F(Rendering, DecodesAPictureOnlyWhenItIsSeenAndReportsABrokenOneOnce) {
    int decodes = 0;
    const auto image = add<Image>(Texture::deferred({10, 10}, 1, [&]() -> Bitmap {
        ++decodes;
        fail("broken");
    }));
    image->setX(500);
    draw();
    EXPECT_EQ(decodes, 0);

    image->setX(0);
    draw();
    draw();
    EXPECT_EQ(decodes, 1);
    EXPECT_TRUE(shows(5, 5, BLACK));
    mExpectedErrors = 1;
}

TEST_F(Rendering, DisposingOneHolderOfATextureLeavesItToTheOthers) {
    const auto texture = makeTexture(10, 10, GREEN);
    add<Image>(texture);
    const auto other = add<Image>(texture);
    draw();
    other->removeFromParent(true);
    texture->dispose();
    releaseUnreferencedObjects();
    draw();
    EXPECT_TRUE(shows(5, 5, GREEN));
}

TEST_F(Rendering, AnImageKeepsItsSizeWhenItsPictureIsSwappedOrGone) {
    const auto image = add<Image>(makeTexture(10, 10, GREEN));
    image->setTexture(makeTexture(40, 40, RED));
    draw();
    EXPECT_EQ(image->getBounds(), (Rectangle{0, 0, 10, 10}));
    EXPECT_TRUE(shows(5, 5, RED));
    EXPECT_TRUE(shows(20, 5, BLACK));

    image->setTexture(nullptr);
    draw();
    EXPECT_EQ(image->getWidth(), 10);
    EXPECT_TRUE(shows(5, 5, BLACK));
}

TEST_F(Rendering, AFlattenedContainerGoesOnShowingItsChanges) {
    const auto view = add<Sprite>();
    const auto quad = makeQuad({0, 0, 10, 10}, GREEN);
    view->addChild(quad);
    view->flatten();
    draw();
    quad->setColor(RED);
    view->addChild(makeQuad({20, 0, 10, 10}, BLUE));
    draw();
    EXPECT_TRUE(view->isFlattened());
    EXPECT_TRUE(shows(5, 5, RED));
    EXPECT_TRUE(shows(25, 5, BLUE));
}

}  // namespace
}  // namespace brackmoor
