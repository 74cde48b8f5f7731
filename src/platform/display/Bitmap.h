#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/display/Color.h"

namespace brackmoor {

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PixelSize, PixelSize) = default;
};

/// A picture in memory: premultiplied pixels, top row first. A plain value that any thread may make or decode.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});
    /// Takes pixels that are already premultiplied, `width` times `height` of them; throws when they do not fit.
    Bitmap(int width, int height, std::vector<Pixel> pixels);

    /// Decode a PNG or JPEG picture in one pass over its pixels, a PNG from its unpacked form where the baker left one
    /// beside it (`UnpackedPicture`); both throw an error that names the cause when it is unreadable. Any thread may.
    static Bitmap load(const std::filesystem::path& file);
    static Bitmap decode(std::string_view bytes);

    /// The size of a PNG or JPEG file, from its header alone. Throws like `load`.
    static PixelSize measure(const std::filesystem::path& file);

    /// What the current GL context has drawn in its bottom left `width` by `height` pixels, made opaque.
    static Bitmap readFromScreen(int width, int height);

    void savePng(const std::filesystem::path& file) const;

    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    bool isEmpty() const { return mPixels.empty(); }

    Pixel& at(int x, int y) { return mPixels[index(x, y)]; }
    Pixel at(int x, int y) const { return mPixels[index(x, y)]; }
    std::span<Pixel> getPixels() { return mPixels; }
    std::span<const Pixel> getPixels() const { return mPixels; }

    /// Lays `color` over one pixel. Outside the picture nothing happens.
    void blend(int x, int y, Pixel color);

    /// The next smaller copy, half as wide and half as high (rounded down, at least a pixel), as software GL makes it:
    /// each pixel is the picture read at its centre, between the four pixels nearest, with a weight for each way in
    /// 256ths, side by side first, then the two rows, each rounded to the nearest. Where a side halves evenly that is
    /// the average of the two pixels that a pixel stands for, halves rounded up. GL works an odd side's weights out in
    /// floating point, so from 231 pixels on some come out a 256th apart from these (`GpuImage` knows which sides halve
    /// as GL's). Any thread may.
    Bitmap halved() const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x);
    }

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Pixel> mPixels;
};

}  // namespace brackmoor
