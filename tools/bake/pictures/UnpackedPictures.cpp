#include "bake/pictures/UnpackedPictures.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <sodium.h>
#include <zstd.h>

#include "bake/pictures/Image.h"
#include "platform/display/UnpackedPictureLayout.h"

namespace brackmoor::bake {
namespace {

using namespace UnpackedPictureLayout;

// Change it with any change to the form.
constexpr std::string_view RECIPE = "unpacked 2";
// Slow to make, once, and as quick to read as the fastest; the form comes out about half its PNG's size.
constexpr int COMPRESSION_LEVEL = 19;

void appendLittleEndian(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i, value >>= 8) bytes += static_cast<char>(value & 0xFF);
}

}  // namespace

std::string unpack(std::string_view png) {
    // Cairo's pixels are premultiplied as the game's are, a word each with alpha at the top.
    const Image image = Image::decode(png);
    cairo_surface_t* const surface = image.getSurface();
    cairo_surface_flush(surface);
    const int width = image.getWidth();
    const int height = image.getHeight();
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* const data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> pixels;
    pixels.reserve(std::size_t{BYTES_PER_PIXEL} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t word = 0;
            std::memcpy(&word, data + std::ptrdiff_t{y} * stride + std::ptrdiff_t{x} * 4, sizeof(word));
            for (const int shift : {16, 8, 0, 24}) pixels.push_back(static_cast<unsigned char>(word >> shift));
        }
    }

    std::string form(MAGIC.begin(), MAGIC.end());
    appendLittleEndian(form, static_cast<std::uint32_t>(width));
    appendLittleEndian(form, static_cast<std::uint32_t>(height));
    form.resize(PIXELS_AT + ZSTD_compressBound(pixels.size()));
    crypto_generichash(reinterpret_cast<unsigned char*>(form.data() + HASH_AT), HASH_SIZE,
                       reinterpret_cast<const unsigned char*>(png.data()), png.size(), nullptr, 0);
    // The frame carries a checksum of the pixels, so that a damaged form is found out rather than drawn.
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, COMPRESSION_LEVEL);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
    const std::size_t compressed =
        ZSTD_compress2(context.get(), form.data() + PIXELS_AT, form.size() - PIXELS_AT, pixels.data(), pixels.size());
    if (ZSTD_isError(compressed)) throw std::runtime_error(ZSTD_getErrorName(compressed));
    form.resize(PIXELS_AT + compressed);
    return form;
}

void bakeUnpackedPictures(Workshop& workshop) {
    const Cache& cache = workshop.cache;
    Jobs jobs;
    for (const auto& [path, png] : std::map(workshop.tree.getFiles())) {
        if (!path.ends_with(".png")) continue;
        const auto key = makeKey({RECIPE, png});
        workshop.tree.add(path + std::string(SUFFIX), key);
        if (!cache.has(key)) jobs.emplace_back([&cache, key, png] { cache.store(key, unpack(cache.read(png))); });
    }
    workshop.workers.run("unpacking", jobs);
}

}  // namespace brackmoor::bake
