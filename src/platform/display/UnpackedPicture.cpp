/*
 * Loads a PNG's pixels from the unpacked file beside it, or answers none so that the caller falls
 * back on the PNG. The cheap checks of name, header and size come before the PNG is hashed and the
 * pixels are decompressed.
 */
#include "platform/display/UnpackedPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include <sodium.h>
#include <zstd.h>

#include "platform/display/UnpackedPictureLayout.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

using namespace UnpackedPictureLayout;

// As for a PNG: beyond this GL takes no picture, and a damaged header could ask for gigabytes.
constexpr std::uint32_t LARGEST_SIDE = 16384;

// Goes from the last byte to the first: 00 01 00 00 gives 256. The cast keeps bytes above 127 from
// being sign-extended. The caller must have checked that four bytes are there.
std::uint32_t readLittleEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

bool isMadeFrom(std::string_view form, const std::filesystem::path& png) {
    std::array<unsigned char, HASH_SIZE> hash{};
    const std::string pngBytes = readFile(png);
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(pngBytes.data()),
                       pngBytes.size(), nullptr, 0);
    return std::memcmp(hash.data(), form.data() + HASH_AT, HASH_SIZE) == 0;
}

}  // namespace

bool UnpackedPicture::isUnpackedForm(const std::filesystem::path& file) {
    return file.extension() == SUFFIX;
}

std::optional<Bitmap> UnpackedPicture::readBeside(const std::filesystem::path& png) {
    if (png.extension() != ".png") return std::nullopt;
    auto beside = png;
    // Appends rather than replaces the extension: `card.png` becomes `card.png.pixels`.
    beside += SUFFIX;
    // With an error code, a missing file answers false instead of throwing.
    std::error_code absent;
    if (!std::filesystem::is_regular_file(beside, absent)) return std::nullopt;

    const std::string form = readFile(beside);
    if (form.size() < PIXELS_AT || !std::equal(MAGIC.begin(), MAGIC.end(), form.begin())) return std::nullopt;
    const std::uint32_t width = readLittleEndian(form, WIDTH_AT);
    const std::uint32_t height = readLittleEndian(form, HEIGHT_AT);
    if (width == 0 || height == 0 || std::max(width, height) > LARGEST_SIDE) return std::nullopt;

    // The limit on the sides keeps this to 1 GiB at most, 16384 x 16384 x 4.
    const std::size_t size = std::size_t{width} * height * BYTES_PER_PIXEL;
    const char* const frame = form.data() + PIXELS_AT;
    const std::size_t frameSize = form.size() - PIXELS_AT;
    // For an unknown size or a bad frame zstd returns values near the top of the 64-bit range,
    // which cannot equal `size`.
    if (ZSTD_getFrameContentSize(frame, frameSize) != size || !isMadeFrom(form, png)) return std::nullopt;

    static_assert(sizeof(Pixel) == BYTES_PER_PIXEL);
    std::vector<Pixel> pixels(std::size_t{width} * height);
    // Errors, a failed checksum among them, also come back as a number that differs from `size`.
    if (ZSTD_decompress(pixels.data(), size, frame, frameSize) != size) return std::nullopt;
    return Bitmap(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

}  // namespace brackmoor
