#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

class GpuImage;

/// A picture that can be drawn, or a region of one. It goes to the GPU when it is first drawn and stays there for as
/// long as anything refers to it: `dispose` and removal from the asset manager never break another holder.
///
/// `scale` is the number of pixels to a stage unit.
class Texture : public Object {
public:
    static Ref<Texture> fromBitmap(Bitmap bitmap, double scale = 1);

    /// Reads only the file's header now (and throws if it cannot); the pixels are decoded when first drawn.
    static Ref<Texture> fromFile(const std::filesystem::path& file, double scale = 1);

    /// A texture of known size whose pixels `paint` makes when they are first needed.
    static Ref<Texture> deferred(PixelSize size, double scale, std::function<Bitmap()> paint);

    /// The number of pictures alive; regions of one picture count once.
    static int getLiveCount();

    Texture(std::shared_ptr<GpuImage> image, const Rectangle& pixels, double scale);

    /// A part of this texture, given in pixels. It shares the picture and keeps it alive.
    Ref<Texture> region(const Rectangle& pixels) const;

    double getWidth() const { return mPixels.width / mScale; }
    double getHeight() const { return mPixels.height / mScale; }
    double getScale() const { return mScale; }

    /// The name that the asset manager or the atlas knows it by; tools find objects by it.
    const std::string& getName() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    /// Where the texture lies in its picture, from 0 to 1, v = 0 being the top row.
    const Rectangle& getUvRect() const { return mUv; }

    /// Binds the (premultiplied) picture to the active GL texture unit, uploading it first if need be.
    /// Ask for `mipmaps` when it will be drawn much smaller than it is.
    void bind(bool mipmaps = false) const;

    const std::shared_ptr<GpuImage>& getGpuImage() const { return mImage; }

private:
    std::shared_ptr<GpuImage> mImage;
    Rectangle mPixels;
    Rectangle mUv;
    double mScale;
    std::string mName;
};

}  // namespace brackmoor
