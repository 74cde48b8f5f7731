#pragma once

#include <string>
#include <string_view>

#include <cairo.h>

#include "bake/core/Owned.h"

namespace brackmoor::bake {

using Painter = Owned<cairo_t, cairo_destroy>;

/// Pixels to paint on; transparent at first. Failures throw std::runtime_error.
class Image {
public:
    Image(int width, int height);
    static Image fromSvg(std::string_view svg, int width, int height);

    /// Reads a PNG or a JPG.
    static Image decode(std::string_view bytes);

    int getWidth() const { return cairo_image_surface_get_width(mSurface.get()); }
    int getHeight() const { return cairo_image_surface_get_height(mSurface.get()); }
    cairo_surface_t* getSurface() const { return mSurface.get(); }
    Painter paint() { return Painter(cairo_create(mSurface.get())); }

    /// Copies another image here and repeats its edge one pixel outwards, so that filtering at the edge of an
    /// atlas region finds the region's own colour.
    void paste(const Image& source, int x, int y);

    std::string toPng() const;
    std::string toJpg() const;

private:
    Owned<cairo_surface_t, cairo_surface_destroy> mSurface;
};

}  // namespace brackmoor::bake
