/*
 * Reads, measures, changes and writes pictures held as rows of premultiplied pixels, top row
 * first. Files and downloaded bytes pass through SDL_image and one copying step that multiplies
 * the colours by alpha; savePng undoes that on the way out. The header readers find a picture's
 * size without decoding it, which measure returns and decode uses as a gate. Blending and halving
 * rely on the premultiplied form, in which a colour can be added or averaged without regard to its
 * alpha.
 */
#include "platform/display/Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <GLES2/gl2.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/display/UnpackedPicture.h"

namespace brackmoor {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

constexpr int OPAQUE = 255;
// Limits for the longer side: this one applies to measure, the next to decode.
constexpr int LARGEST_SIDE = 16384;
constexpr int LARGEST_DOWNLOADED_SIDE = 1024;

// Multiplies by share/255, and adding half the divisor rounds to the nearest: 200 at a share of
// 128 is 25727 / 255, so 100.
std::uint8_t scaled(int channel, int share) {
    return static_cast<std::uint8_t>((channel * share + OPAQUE / 2) / OPAQUE);
}

Pixel premultiplied(Pixel straight) {
    const auto [red, green, blue, alpha] = straight;
    return alpha == OPAQUE ? straight : Pixel{scaled(red, alpha), scaled(green, alpha), scaled(blue, alpha), alpha};
}

// Reverses premultiplied as far as whole numbers allow: 200 at alpha 128 was stored as 100 and
// comes back as 100 * 255 / 128 = 199.
Pixel straightened(Pixel pixel) {
    // Full transparency has lost its colour, and dividing by its alpha would be a division by
    // zero.
    if (pixel.alpha == 0) return {};
    const auto restore = [&](int channel) {
        // The cap matters where a channel exceeds its alpha: 200 at alpha 100 would give 510,
        // which does not fit a byte.
        return static_cast<std::uint8_t>(std::min(OPAQUE, channel * OPAQUE / pixel.alpha));
    };
    return {restore(pixel.red), restore(pixel.green), restore(pixel.blue), pixel.alpha};
}

[[noreturn]] void failToRead(std::string_view source, std::string_view cause) {
    fail(fmt::format("Cannot read the picture {}: {}", source, cause));
}

/// The rows of the decoded picture, each pixel as `read` makes it, at the end of `pixels`.
template <class Read>
void appendRows(const SDL_Surface& surface, int bytesPerPixel, std::vector<Pixel>& pixels, Read read) {
    const auto* rows = static_cast<const std::uint8_t*>(surface.pixels);
    // Rows are stepped by pitch, not by width, because a surface may pad them: three RGB pixels
    // take 9 bytes but may sit in a row of 12.
    for (int y = 0; y < surface.h; ++y, rows += surface.pitch) {
        for (const auto* byte = rows; byte < rows + std::ptrdiff_t{surface.w} * bytesPerPixel; byte += bytesPerPixel)
            pixels.push_back(read(byte));
    }
}

// The layouts that the baker writes, RGBA from PNG and RGB from JPEG, are premultiplied as they are read, in the one
// pass over the pixels; any other is converted first.
Bitmap premultipliedCopy(SDL_Surface& decoded, std::string_view source) {
    std::vector<Pixel> pixels;
    pixels.reserve(static_cast<std::size_t>(decoded.w) * static_cast<std::size_t>(decoded.h));
    const auto rgb = [](const std::uint8_t* byte) { return Pixel{byte[0], byte[1], byte[2], OPAQUE}; };
    const auto rgba = [](const std::uint8_t* byte) { return premultiplied({byte[0], byte[1], byte[2], byte[3]}); };

    // Both format names stand for a byte order in memory, red first, so the readers can index
    // bytes on any machine.
    if (decoded.format->format == SDL_PIXELFORMAT_RGB24) {
        appendRows(decoded, 3, pixels, rgb);
    } else if (decoded.format->format == SDL_PIXELFORMAT_RGBA32) {
        appendRows(decoded, 4, pixels, rgba);
    } else {
        const Surface converted(SDL_ConvertSurfaceFormat(&decoded, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) failToRead(source, SDL_GetError());
        appendRows(*converted, 4, pixels, rgba);
    }
    return Bitmap(decoded.w, decoded.h, std::move(pixels));
}

/// Takes `stream` over, and closes it.
Bitmap decodeNamed(SDL_RWops* stream, std::string_view source) {
    // SDL_image sets itself up on first use, which is not safe when several threads decode at once.
    [[maybe_unused]] static const int formats = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    // SDL_TRUE closes the stream even when decoding fails, so no caller may close it again.
    const Surface decoded(IMG_Load_RW(stream, SDL_TRUE));
    if (!decoded) failToRead(source, IMG_GetError());
    return premultipliedCopy(*decoded, source);
}

// At the end of the stream get() yields -1, which enters the value as FF, and the stream is marked
// as failed. Callers must therefore test the stream before they trust the number. Four bytes with
// the top bit set come out negative.
int readBigEndian(std::istream& in, int byteCount) {
    std::uint32_t value = 0;
    for (int i = 0; i < byteCount; ++i) value = (value << 8) | static_cast<std::uint8_t>(in.get());
    return static_cast<int>(value);
}

PixelSize readPngSize(std::istream& in) {
    constexpr int SIZE_OFFSET = 16;
    // Skips the 8 signature bytes and the length and type of the first chunk, 4 bytes each, which
    // brings the width next.
    in.seekg(SIZE_OFFSET);
    // Braces evaluate from left to right, so the width is read before the height as the format
    // stores them.
    return {readBigEndian(in, 4), readBigEndian(in, 4)};
}

// Steps from segment to segment until one of the three common frame headers comes.
PixelSize readJpegSize(std::istream& in) {
    constexpr int FIRST_FRAME_MARKER = 0xFFC0;
    constexpr int LAST_FRAME_MARKER = 0xFFC2;
    // Begins right after the signature, which readSize has consumed. The loop ends without a frame
    // header only when the stream fails, and readSize tests for that.
    while (in) {
        const int marker = readBigEndian(in, 2);
        const int length = readBigEndian(in, 2);
        if (marker >= FIRST_FRAME_MARKER && marker <= LAST_FRAME_MARKER) {
            // Skips the sample precision. The height comes before the width here, the reverse of
            // PNG, so it needs a variable of its own.
            in.ignore(1);
            const int height = readBigEndian(in, 2);
            return {readBigEndian(in, 2), height};
        }
        // A segment's length counts its own two bytes, which are already read: a length of 16
        // leaves 14 to skip.
        in.ignore(std::max(0, length - 2));
    }
    return {};
}

PixelSize readSize(std::istream& in, std::string_view source, int largestSide) {
    constexpr int PNG_SIGNATURE = 0x8950;
    constexpr int JPEG_SIGNATURE = 0xFFD8;

    const int signature = readBigEndian(in, 2);
    if (signature != PNG_SIGNATURE && signature != JPEG_SIGNATURE) failToRead(source, "it is no PNG or JPEG");

    const PixelSize size = signature == PNG_SIGNATURE ? readPngSize(in) : readJpegSize(in);
    const auto [shorter, longer] = std::minmax(size.width, size.height);
    // Catches a header that ends early, a side of zero and a PNG side too large for an int, which
    // arrives as a negative number.
    if (!in || shorter <= 0) failToRead(source, "its header is damaged");
    if (longer > largestSide) failToRead(source, "it is too large");
    return size;
}

}  // namespace

// Negative sides become 0. The index of the row just below the picture is the number of pixels, so
// the sides must be set before the pixels are.
Bitmap::Bitmap(int width, int height, Pixel fill)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)), mPixels(index(0, mHeight), fill) {}

Bitmap::Bitmap(int width, int height, std::vector<Pixel> pixels)
    : mWidth(width), mHeight(height), mPixels(std::move(pixels)) {
    // Unlike the filling constructor this one refuses negative sides, since the given pixels have
    // to match the size exactly.
    if (std::min(width, height) < 0 || mPixels.size() != index(0, height)) fail("The pixels do not fill the picture");
}

// From the baker's unpacked form where it has one; otherwise straight from the file, which is not copied first.
Bitmap Bitmap::load(const std::filesystem::path& file) {
    // The unpacked form is tried first, and the picture file is opened only when there is none.
    if (auto unpacked = UnpackedPicture::readBeside(file)) return std::move(*unpacked);
    SDL_RWops* const stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) failToRead(file.string(), "it cannot be opened");
    return decodeNamed(stream, file.string());
}

Bitmap Bitmap::decode(std::string_view bytes) {
    // These bytes come from outside, and a small file can claim gigabytes of pixels.
    std::istringstream in{std::string(bytes)};
    // Throws for a side over 1024, or for anything but PNG and JPEG, before SDL_image gets the
    // bytes. Empty input fails here too.
    readSize(in, "data", LARGEST_DOWNLOADED_SIDE);
    // The stream reads the caller's bytes in place, so they must stay until the decoding returns.
    return decodeNamed(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "data");
}

PixelSize Bitmap::measure(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) failToRead(file.string(), "it cannot be opened");
    return readSize(in, file.string(), LARGEST_SIDE);
}

Bitmap Bitmap::readFromScreen(int width, int height) {
    Bitmap bitmap(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.mPixels.data());
    // OpenGL delivers the bottom row first, so rows are swapped from the outside in. With 5 rows,
    // 0 trades with 4 and 1 with 3, and the middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&bitmap.at(0, y), &bitmap.at(0, y) + width, &bitmap.at(0, height - 1 - y));
    }
    // The alpha left in the frame buffer says nothing about the visible picture, which would
    // otherwise be saved partly transparent.
    for (Pixel& pixel : bitmap.mPixels) pixel.alpha = OPAQUE;
    return bitmap;
}

void Bitmap::savePng(const std::filesystem::path& file) const {
    constexpr int BYTES_PER_PIXEL = sizeof(Pixel);
    std::vector<Pixel> straight(mPixels.size());
    std::ranges::transform(mPixels, straight.begin(), straightened);
    // The surface borrows these pixels without copying them. The vector is declared first so that
    // it is destroyed after the surface.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), mWidth, mHeight, 8 * BYTES_PER_PIXEL,
                                                             mWidth * BYTES_PER_PIXEL, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        fail(fmt::format("Cannot write the picture {}: {}", file.string(), IMG_GetError()));
    }
}

// Lays a premultiplied colour over the pixel; a position outside the picture is ignored. Red 100
// at alpha 128 over an opaque red of 200 gives 100 + 200 * 127 / 255, so 200, and the alpha
// becomes 128 + 127 = 255.
void Bitmap::blend(int x, int y, Pixel color) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    const auto over = [&](int top, int bottom) {
        // Rounding, or a colour brighter than its alpha, can push the sum past 255, where the byte
        // would wrap round to dark.
        return static_cast<std::uint8_t>(std::min(OPAQUE, top + scaled(bottom, OPAQUE - color.alpha)));
    };
    Pixel& pixel = at(x, y);
    pixel = {over(color.red, pixel.red), over(color.green, pixel.green), over(color.blue, pixel.blue),
             over(color.alpha, pixel.alpha)};
}

namespace {

/// Where a pixel of the smaller copy reads the side it halves: the nearer pixel and the weight of the next, in 256ths.
/// Its centre is (2x + 1) / 2 of the smaller copy's pixels across, so (2x + 1) * side / (2 * smaller) of the picture's,
/// less half a pixel, rounded to the nearest 256th; in whole numbers, since an odd side's weights are not exact.
struct Tap {
    int near = 0;
    int next = 0;
    int weight = 0;
};

// Halving 4 gives weight 128 between pixels 0 and 1, then 2 and 3, a plain average. Halving 5
// gives 0 and 1 at weight 192, then 3 and 4 at weight 64, so the odd pixel is shared out evenly.
std::vector<Tap> tapsAlong(int side, int smaller) {
    constexpr std::int64_t STEPS = 256;
    std::vector<Tap> taps(static_cast<std::size_t>(smaller));
    for (int x = 0; x < smaller; ++x) {
        // Adding smaller, half of the divisor below, rounds to the nearest. The product needs 64
        // bits: for a side of 16384 it reaches about 68.7 billion.
        const std::int64_t scaled = STEPS * (2 * x + 1) * side + smaller;
        const auto at = static_cast<int>(scaled / (2 * std::int64_t{smaller}) - STEPS / 2);
        const int near = at / static_cast<int>(STEPS);
        // The limit on the next pixel matters for a side of 1, where it would lie outside; both
        // reads then take pixel 0.
        taps[static_cast<std::size_t>(x)] = {near, std::min(near + 1, side - 1), at % static_cast<int>(STEPS)};
    }
    return taps;
}

// A weight of 0 gives the first value alone. 10 and 21 at weight 128 make 15.5, which rounds up to
// 16.
std::uint8_t between(int one, int other, int weight) {
    constexpr int STEPS = 256;
    return static_cast<std::uint8_t>((one * (STEPS - weight) + other * weight + STEPS / 2) / STEPS);
}

}  // namespace

// Blends along the row first, then between two such rows. Since colours are premultiplied, a
// transparent neighbour adds no colour of its own to an edge.
Bitmap Bitmap::halved() const {
    // A side of 1 stays 1, so a picture of 5 by 1 becomes 2 by 1.
    const int width = std::max(mWidth / 2, 1);
    const int height = std::max(mHeight / 2, 1);
    const auto across = tapsAlong(mWidth, width);
    const auto down = tapsAlong(mHeight, height);
    // One pixel of the copy, blended only across, in row y of this picture. It is taken for the
    // upper and the lower row, and the vertical weight then joins the two.
    const auto row = [&](int x, int y) {
        const Tap& tap = across[static_cast<std::size_t>(x)];
        const Pixel left = at(tap.near, y);
        const Pixel right = at(tap.next, y);
        return std::array{between(left.red, right.red, tap.weight), between(left.green, right.green, tap.weight),
                          between(left.blue, right.blue, tap.weight), between(left.alpha, right.alpha, tap.weight)};
    };
    Bitmap smaller(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const auto upper = row(x, tap.near);
            const auto lower = row(x, tap.next);
            const auto channel = [&](std::size_t index) {
                return between(upper.at(index), lower.at(index), tap.weight);
            };
            smaller.at(x, y) = {channel(0), channel(1), channel(2), channel(3)};
        }
    }
    return smaller;
}

}  // namespace brackmoor
