#include "platform/display/render/GpuImage.h"

#include <bit>
#include <string_view>
#include <utility>

#include <GLES2/gl2.h>
#include <SDL_video.h>

#include "platform/core/Error.h"

namespace brackmoor {
namespace {

bool canMipmap(PixelSize size) {
    static const bool anySize =
        std::string_view(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))).find("GL_OES_texture_npot") !=
        std::string_view::npos;
    return anySize || (std::has_single_bit(static_cast<unsigned>(size.width)) &&
                       std::has_single_bit(static_cast<unsigned>(size.height)));
}

void store(PixelSize size, const Pixel* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace

GpuImage::GpuImage(PixelSize size, std::function<Bitmap()> paint)
    : mSize(size), mPaint(std::move(paint)), mIsRenderTarget(!mPaint), mMipmapsSettled(mIsRenderTarget) {
    if (!mIsRenderTarget) ++smLiveCount;
}

GpuImage::~GpuImage() {
    if (!mIsRenderTarget) --smLiveCount;
    if (mName != 0) glDeleteTextures(1, &mName);
}

void GpuImage::bind() {
    if (mName == 0) return upload();
    glBindTexture(GL_TEXTURE_2D, mName);
}

void GpuImage::prepare(Mipmaps mipmaps) {
    if (mName == 0) upload(mipmaps != Mipmaps::None && canMipmap(mSize));
    if (mipmaps != Mipmaps::Made || mMipmapsSettled || mMipmapsMade || !canMipmap(mSize)) return;
    glBindTexture(GL_TEXTURE_2D, mName);
    glGenerateMipmap(GL_TEXTURE_2D);
    mMipmapsMade = true;
}

bool GpuImage::hasContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

void GpuImage::upload(bool roomForMipmaps) {
    glGenTextures(1, &mName);
    glBindTexture(GL_TEXTURE_2D, mName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mIsRenderTarget) return store(mSize, nullptr);

    // A picture that turns out to be corrupt is reported once and stays transparent.
    Bitmap bitmap;
    guarded([&] { bitmap = std::exchange(mPaint, nullptr)(); });
    if (bitmap.isEmpty()) bitmap = Bitmap(1, 1);
    // Software GL sizes a texture's memory by the filter it has when the pixels come, so a filter that uses smaller
    // copies leaves room for them. The picture is drawn as before, without them, until `useMipmaps`.
    if (roomForMipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    store({bitmap.getWidth(), bitmap.getHeight()}, bitmap.getPixels().data());
    if (roomForMipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void GpuImage::useMipmaps() {
    if (std::exchange(mMipmapsSettled, true) || !canMipmap(mSize)) return;
    if (!std::exchange(mMipmapsMade, true)) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace brackmoor
