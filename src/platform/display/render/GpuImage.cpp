#include "platform/display/render/GpuImage.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include <GLES3/gl3.h>
#include <SDL_video.h>

#include "platform/core/Error.h"
#include "platform/display/render/GlVersion.h"
#include "platform/display/render/SmallerCopyPass.h"
#include "platform/display/render/SpareTextures.h"
#include "platform/runtime/TouchedBlock.h"

namespace brackmoor {
namespace {

bool isPowerOfTwo(PixelSize size) {
    return std::has_single_bit(static_cast<unsigned>(size.width)) &&
           std::has_single_bit(static_cast<unsigned>(size.height));
}

// A side that the game halves the same as GL (`Bitmap::halved`). A power of two always halves evenly. Any other side
// was checked against software GL's copies up to the longest below: one that halves evenly comes out the same, and so
// does an odd one up to the shorter length, whose pixels GL reads between two with weights that it works out in
// floating point; some of a longer odd side's weigh a 256th apart.
constexpr int LONGEST_SIDE_HALVED_AS_GL = 2048;
constexpr int LONGEST_ODD_SIDE_HALVED_AS_GL = 229;

bool halvesAsGl(int side) {
    if (std::has_single_bit(static_cast<unsigned>(side))) return true;
    if (side > LONGEST_SIDE_HALVED_AS_GL) return false;
    for (; side > 1; side /= 2)
        if (side % 2 != 0 && side > LONGEST_ODD_SIDE_HALVED_AS_GL) return false;
    return true;
}

bool canMipmap(PixelSize size) {
    static const bool anySize =
        std::string_view(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))).find("GL_OES_texture_npot") !=
        std::string_view::npos;
    return anySize || isPowerOfTwo(size);
}

void store(PixelSize size, const Pixel* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

/// The picture is level 0; each smaller copy halves the one before, down to a pixel.
int lastLevel(PixelSize size) {
    return std::bit_width(static_cast<unsigned>(std::max(size.width, size.height))) - 1;
}

std::size_t pixelsOf(PixelSize size, int level) {
    return static_cast<std::size_t>(std::max(size.width >> level, 1)) *
           static_cast<std::size_t>(std::max(size.height >> level, 1));
}

// Software GL makes each smaller copy in a pass of its own, which waits for its drawing threads however small the
// copy: a tenth of a millisecond on an idle machine, as much as sending a quarter of a million pixels on a busy one.
constexpr std::size_t PIXELS_A_PASS = 1 << 18;

// The part of a picture's memory by which GL's padding of its rows and levels may pass the pixels' own.
constexpr std::size_t TOUCHED_MARGIN = 8;

// GL's own choice of the last level, which it keeps while the smaller copies are made a few at a time.
constexpr GLint ALL_LEVELS = 1000;

}  // namespace

GpuImage::GpuImage(PixelSize size, std::function<Bitmap()> paint)
    : mSize(size), mPaint(std::move(paint)), mIsRenderTarget(!mPaint), mMipmapsSettled(mIsRenderTarget) {
    if (!mIsRenderTarget) ++smLiveCount;
}

GpuImage::~GpuImage() {
    if (!mIsRenderTarget) --smLiveCount;
    if (mName == 0) return;
    // A plain picture's texture serves the next picture of its size as it is.
    auto* spares = SpareTextures::current();
    if (spares && !mIsRenderTarget && !mRoomForMipmaps && mLevelsMade == 0 && !mMipmapsMade)
        spares->keep(mName, mStored);
    else
        glDeleteTextures(1, &mName);
}

void GpuImage::bind() {
    if (mName == 0 || mUnsent) return prepare();
    glBindTexture(GL_TEXTURE_2D, mName);
}

void GpuImage::prepare(Mipmaps mipmaps) {
    while (!prepareStep(mipmaps, std::numeric_limits<std::size_t>::max())) {
    }
}

bool GpuImage::prepareStep(Mipmaps mipmaps, std::size_t pixels) {
    bool makesMipmaps = mipmaps == Mipmaps::Made && !mMipmapsSettled && !mMipmapsMade && canMipmap(mSize);
    if (mName == 0) {
        ++smSendingSteps;
        create(mipmaps, pixels);
        makesMipmaps = makesMipmaps && !mMipmapsMade;
    } else if (mUnsent) {
        ++smSendingSteps;
        const int width = mUnsent->getWidth();
        const auto left = static_cast<std::size_t>(mUnsent->getHeight() - mRowsSent);
        const int rows = static_cast<int>(std::clamp<std::size_t>(pixels / static_cast<std::size_t>(width), 1, left));
        glBindTexture(GL_TEXTURE_2D, mName);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mRowsSent, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        mUnsent->getPixels().subspan(static_cast<std::size_t>(mRowsSent * width)).data());
        if ((mRowsSent += rows) == mUnsent->getHeight()) mUnsent.reset();
    } else if (makesMipmaps) {
        return makeMipmapsStep(pixels);
    }
    return !mUnsent && !makesMipmaps;
}

// GL ES 2 makes all the smaller copies at once; later GL makes them a few levels at a time, each from the one above,
// as it does when it makes all, so that they come out the same.
bool GpuImage::makeMipmapsStep(std::size_t pixels) {
    ++smSmallerCopySteps;
    glBindTexture(GL_TEXTURE_2D, mName);
    const int last = lastLevel(mSize);
    int to = last;
    if (isGles3()) {
        to = std::min(mLevelsMade + 1, last);
        std::size_t cost = pixelsOf(mSize, mLevelsMade) + PIXELS_A_PASS;
        while (to < last && cost + pixelsOf(mSize, to) + PIXELS_A_PASS <= pixels)
            cost += pixelsOf(mSize, to++) + PIXELS_A_PASS;
    }
    if (auto above = makesOwnCopies() ? readBack(mLevelsMade) : std::nullopt) {
        storeSmallerCopies(std::move(*above), mLevelsMade, to);
        return mMipmapsMade;
    }
    drawSmallerCopies(to);
    return mMipmapsMade;
}

// Drawn by the game's own program where GL can read a chosen level, as GL would draw them (`SmallerCopyPass`), since
// software GL builds its own code for them again at every start.
void GpuImage::drawSmallerCopies(int toLevel) {
    const auto* pass = SmallerCopyPass::current();
    if (pass == nullptr || !pass->make(mName, mSize, mLevelsMade, toLevel)) {
        ++smGlCopies;
        if (mLevelsMade == 0 && toLevel == lastLevel(mSize)) {
            glGenerateMipmap(GL_TEXTURE_2D);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mLevelsMade);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, toLevel);
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, ALL_LEVELS);
        }
    }
    mLevelsMade = toLevel;
    mMipmapsMade = toLevel == lastLevel(mSize);
}

bool GpuImage::isLongStep(Mipmaps mipmaps, std::size_t pixels) const {
    if (mUnsent || static_cast<std::size_t>(mSize.width) * static_cast<std::size_t>(mSize.height) <= pixels)
        return false;
    // A level made from a large one is a pass of GL over all of that, which waits for its drawing threads as well. New
    // memory is long too, unless it was touched ahead or a kept texture takes the pixels (`create`).
    return (mName == 0 && !mTouched && !takesKeptTexture(mipmaps)) ||
           (makesSmallerCopiesNext(mipmaps) && (!isGles3() || pixelsOf(mSize, mLevelsMade) > pixels));
}

bool GpuImage::takesKeptTexture(Mipmaps mipmaps) const {
    const auto* spares = SpareTextures::current();
    const bool room = (mipmaps != Mipmaps::None || (mOwnCopiesAtOnce && makesOwnCopies())) && canMipmap(mSize);
    return spares && !mIsRenderTarget && !room && spares->holds(mSize);
}

bool GpuImage::makesSmallerCopiesNext(Mipmaps mipmaps) const {
    return mName != 0 && !mUnsent && mipmaps == Mipmaps::Made && !mMipmapsSettled && !mMipmapsMade && canMipmap(mSize);
}

bool GpuImage::touchAhead(Mipmaps mipmaps, std::size_t pixels) {
    const std::size_t area = static_cast<std::size_t>(mSize.width) * static_cast<std::size_t>(mSize.height);
    if (mIsRenderTarget || mName != 0 || mTouched || area <= pixels) return false;
    // GL's rows and levels are padded a little, which the margin covers.
    std::size_t bytes = area * sizeof(Pixel);
    if (mipmaps != Mipmaps::None && canMipmap(mSize)) bytes += bytes / 3;
    mTouched = std::make_unique<TouchedBlock>(bytes + bytes / TOUCHED_MARGIN);
    if (mTouched->getData()) return true;
    mTouched.reset();
    return false;
}

bool GpuImage::hasContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

void GpuImage::beginQueuedDrawing() {
    glFlush();
}

void GpuImage::create(Mipmaps mipmaps, std::size_t pixels) {
    if (mIsRenderTarget) {
        takeName(0);
        return store(mSize, nullptr);
    }

    // One that is to have its own copies from the start is sent with them.
    if (mOwnCopiesAtOnce && makesOwnCopies()) mipmaps = Mipmaps::Made;
    // A picture that turns out to be corrupt is reported once and stays transparent.
    Bitmap bitmap;
    guarded([&] { bitmap = std::exchange(mPaint, nullptr)(); });
    if (bitmap.isEmpty()) bitmap = Bitmap(1, 1);
    mStored = {bitmap.getWidth(), bitmap.getHeight()};
    mRoomForMipmaps = mipmaps != Mipmaps::None && canMipmap(mSize);
    // The texture of a gone picture of the same size takes the pixels as they come, without new memory. One whose
    // memory is touched ahead takes that instead.
    auto* spares = SpareTextures::current();
    const unsigned spare = spares && !mRoomForMipmaps && !mTouched ? spares->take(mStored) : 0;
    takeName(spare);
    // Software GL sizes a texture's memory by the filter it has when the pixels come, so a filter that uses smaller
    // copies leaves room for them. The picture is drawn as before, without them, until `useMipmaps`.
    if (mRoomForMipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    const bool whole = bitmap.getPixels().size() <= pixels;
    const auto send = [&] { store(mStored, whole ? bitmap.getPixels().data() : nullptr); };
    if (spare != 0) {
        if (whole)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mStored.width, mStored.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            bitmap.getPixels().data());
    } else if (mTouched) {
        std::exchange(mTouched, nullptr)->handTo(send);
    } else {
        send();
    }
    if (whole && mipmaps == Mipmaps::Made && mRoomForMipmaps && makesOwnCopies() && mStored == mSize)
        storeSmallerCopies(bitmap, 0, lastLevel(mSize));
    if (mRoomForMipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (!whole) {
        mUnsent = std::move(bitmap);
        mRowsSent = 0;
    }
}

void GpuImage::takeName(unsigned spare) {
    mName = spare;
    if (mName == 0) glGenTextures(1, &mName);
    glBindTexture(GL_TEXTURE_2D, mName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GpuImage::makeOwnCopiesAtOnce() {
    mOwnCopiesAtOnce = true;
}

bool GpuImage::makesOwnCopies() const {
    return isPowerOfTwo(mSize) || (mOwnCopiesAtOnce && halvesAsGl(mSize.width) && halvesAsGl(mSize.height));
}

// Software GL makes each smaller copy in a pass of its own, which waits for its drawing threads, and the first time for
// each shape of picture it builds its code for that, which may take a tenth of a second. A picture whose sides are
// powers of two, or one that asks for it, has its copies made here instead, the same as GL's, each from the one
// above: from the pixels at hand as it is sent, or else from the level that GL holds.
void GpuImage::storeSmallerCopies(Bitmap above, int fromLevel, int toLevel) {
    for (int level = fromLevel + 1; level <= toLevel; ++level) {
        above = above.halved();
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, above.getWidth(), above.getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     above.getPixels().data());
    }
    mLevelsMade = toLevel;
    mMipmapsMade = toLevel == lastLevel(mSize);
}

// GL ES reads a texture's level through a framebuffer, and one that is not the first only as the base level. Where GL
// cannot read it so, it makes the copies itself.
std::optional<Bitmap> GpuImage::readBack(int level) const {
    const PixelSize size = {std::max(mSize.width >> level, 1), std::max(mSize.height >> level, 1)};
    Bitmap pixels(size.width, size.height);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    if (level > 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mName, level);
    const bool readable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (readable) glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.getPixels().data());
    if (level > 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glDeleteFramebuffers(1, &reader);
    if (!readable) return std::nullopt;
    return pixels;
}

void GpuImage::useMipmaps() {
    if (std::exchange(mMipmapsSettled, true) || !canMipmap(mSize)) return;
    if (auto above = !mMipmapsMade && makesOwnCopies() ? readBack(mLevelsMade) : std::nullopt)
        storeSmallerCopies(std::move(*above), mLevelsMade, lastLevel(mSize));
    if (!mMipmapsMade) {
        ++smSmallerCopySteps;
        drawSmallerCopies(lastLevel(mSize));
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace brackmoor
