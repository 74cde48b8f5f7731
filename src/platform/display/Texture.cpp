/*
 * Makes textures as views onto shared GPU pictures. Every factory ends in `deferred`, which knows
 * the size at once and leaves the pixels to a function; `region` then cuts further views that
 * share the same `GpuImage`.
 */
#include "platform/display/Texture.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/display/render/GpuImage.h"

namespace brackmoor {

Ref<Texture> Texture::fromBitmap(Bitmap bitmap, double scale) {
    // Read before the bitmap is moved into the closure. The closure in turn moves its pixels out,
    // so it is good for one call.
    const PixelSize size = {bitmap.getWidth(), bitmap.getHeight()};
    return deferred(size, scale, [pixels = std::move(bitmap)]() mutable { return std::move(pixels); });
}

Ref<Texture> Texture::fromFile(const std::filesystem::path& file, double scale) {
    return deferred(Bitmap::measure(file), scale, [file] { return Bitmap::load(file); });
}

Ref<Texture> Texture::deferred(PixelSize size, double scale, std::function<Bitmap()> paint) {
    const Rectangle whole = {0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    return make<Texture>(std::make_shared<GpuImage>(size, std::move(paint)), whole, scale);
}

int Texture::getLiveCount() {
    return GpuImage::getLiveCount();
}

Texture::Texture(std::shared_ptr<GpuImage> image, const Rectangle& pixels, double scale)
    : mImage(std::move(image)), mPixels(pixels), mScale(scale) {
    // At least 1, so that an empty picture does not divide by zero. In a picture 256 pixels wide,
    // a region 64 wide at x = 128 gets u = 0.5 and a width of 0.25.
    const double width = std::max(1, mImage->getSize().width);
    const double height = std::max(1, mImage->getSize().height);
    mUv = {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

Ref<Texture> Texture::region(const Rectangle& pixels) const {
    const auto [x, y, width, height] = pixels;
    if (std::min({x, y, width, height}) < 0 || pixels.right() > mPixels.width || pixels.bottom() > mPixels.height) {
        fail(fmt::format("The region {} x {} at ({}, {}) lies outside its picture of {} x {}", width, height, x, y,
                         mPixels.width, mPixels.height));
    }
    // `pixels` counts from this texture's corner, not the picture's, so regions can be nested: x =
    // 10 within a region that begins at 100 lies at 110. The scale carries over, the name does
    // not.
    return make<Texture>(mImage, Rectangle{mPixels.x + x, mPixels.y + y, width, height}, mScale);
}

void Texture::bind(bool mipmaps) const {
    // Sent with room for its smaller copies, or with them, rather than moved to make room once it is drawn small.
    if (mipmaps) mImage->prepare(GpuImage::Mipmaps::Made);
    mImage->bind();
    if (mipmaps) mImage->useMipmaps();
}

}  // namespace brackmoor
