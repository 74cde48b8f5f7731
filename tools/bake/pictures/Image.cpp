/*
 * Moves pictures between SVG, PNG or JPG bytes and cairo surfaces. Cairo keeps premultiplied words
 * while gdk-pixbuf keeps straight bytes, so decoding and encoding share one pixel walk and differ
 * only in the arithmetic done at each place. SVG skips that walk, because librsvg paints straight
 * onto the surface. Errors of the GLib libraries are turned into exceptions right after the call
 * that may set them.
 */
#include "bake/pictures/Image.h"

#include <cstdint>
#include <stdexcept>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

namespace brackmoor::bake {
namespace {

using Pixbuf = Owned<GdkPixbuf, g_object_unref>;
using Stream = Owned<GInputStream, g_object_unref>;

// Text rather than numbers, because gdk-pixbuf takes its save options as strings.
constexpr auto PNG_COMPRESSION = "4";
constexpr auto JPG_QUALITY = "92";

// Takes ownership of the error. The exception copies the message before the error is freed, and a
// null error passes through.
void throwIfSet(GError* error) {
    const Owned<GError, g_error_free> owned(error);
    if (owned) throw std::runtime_error(owned->message);
}

// The stream reads the caller's bytes without copying them, so they must outlive it.
Stream openStream(std::string_view bytes) {
    return Stream(g_memory_input_stream_new_from_data(bytes.data(), std::ssize(bytes), nullptr));
}

/// Calls back with each of cairo's premultiplied ARGB words and the pixbuf's straight RGB(A) bytes at the same place.
void forEachPixel(const Image& image, GdkPixbuf* pixbuf, auto visit) {
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int width = image.getWidth();
    cairo_surface_flush(image.getSurface());
    auto* word = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image.getSurface()));
    guchar* row = gdk_pixbuf_get_pixels(pixbuf);
    // Cairo's ARGB32 rows have no padding, so `word` simply runs on. The pixbuf's rows may be
    // padded and restart at each rowstride.
    for (int y = 0; y < image.getHeight(); ++y, row += gdk_pixbuf_get_rowstride(pixbuf)) {
        guchar* bytes = row;
        for (int x = 0; x < width; ++x, bytes += channels) visit(*word++, bytes);
    }
    cairo_surface_mark_dirty(image.getSurface());
}

std::string encode(const Image& image, const char* format, const char* option, const char* value) {
    const Pixbuf pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, image.getWidth(), image.getHeight()));
    forEachPixel(image, pixbuf.get(), [](std::uint32_t word, guchar* bytes) {
        const std::uint32_t alpha = word >> 24;
        // Undoes the premultiplying, rounded to nearest: 64 at alpha 128 gives (64 * 255 + 64) /
        // 128 = 128. Alpha 0 would divide by zero and has no colour to recover.
        const auto straight = [&](int shift) {
            return static_cast<guchar>(alpha == 0 ? 0 : (((word >> shift) & 0xFF) * 255 + alpha / 2) / alpha);
        };
        bytes[0] = straight(16);
        bytes[1] = straight(8);
        bytes[2] = straight(0);
        bytes[3] = static_cast<guchar>(alpha);
    });

    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, format, &error, option, value, nullptr);
    // Owned before the check, so that the buffer is freed on both ways out; the returned string is
    // a copy.
    const Owned<gchar, g_free> owned(buffer);
    throwIfSet(error);
    return {buffer, size};
}

}  // namespace

Image::Image(int width, int height) : mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    // Cairo reports failure through the surface's status, not through a null pointer.
    if (const auto status = cairo_surface_status(mSurface.get()); status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(status));
    }
}

Image Image::fromSvg(std::string_view svg, int width, int height) {
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_stream_sync(openStream(svg).get(), nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error));
    throwIfSet(error);

    Image image(width, height);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    rsvg_handle_render_document(handle.get(), image.paint().get(), &viewport, &error);
    throwIfSet(error);
    return image;
}

Image Image::decode(std::string_view bytes) {
    GError* error = nullptr;
    const Pixbuf pixbuf(gdk_pixbuf_new_from_stream(openStream(bytes).get(), nullptr, &error));
    throwIfSet(error);

    Image image(gdk_pixbuf_get_width(pixbuf.get()), gdk_pixbuf_get_height(pixbuf.get()));
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf.get());
    forEachPixel(image, pixbuf.get(), [hasAlpha](std::uint32_t& word, const guchar* pixel) {
        const std::uint32_t alpha = hasAlpha ? pixel[3] : 255;
        // The inverse of the step in `encode`: 128 at alpha 128 gives (128 * 128 + 127) / 255 =
        // 64.
        const auto premultiplied = [&](int channel) { return (pixel[channel] * alpha + 127) / 255; };
        word = alpha << 24 | premultiplied(0) << 16 | premultiplied(1) << 8 | premultiplied(2);
    });
    return image;
}

void Image::paste(const Image& source, int x, int y) {
    const auto painter = paint();
    cairo_set_source_surface(painter.get(), source.getSurface(), x, y);
    // Padding gives the pixels outside the source its nearest edge colour. A source 10 wide at x =
    // 1 fills columns 0 to 11, where 0 repeats 1 and 11 repeats 10.
    cairo_pattern_set_extend(cairo_get_source(painter.get()), CAIRO_EXTEND_PAD);
    cairo_rectangle(painter.get(), x - 1, y - 1, source.getWidth() + 2, source.getHeight() + 2);
    cairo_fill(painter.get());
}

std::string Image::toPng() const {
    return encode(*this, "png", "compression", PNG_COMPRESSION);
}

std::string Image::toJpg() const {
    return encode(*this, "jpeg", "quality", JPG_QUALITY);
}

}  // namespace brackmoor::bake
