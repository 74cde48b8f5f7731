#pragma once

#include <string>

#include <cairo.h>
#include <freetype/freetype.h>

#include "bake/core/Files.h"
#include "bake/core/Owned.h"

namespace brackmoor::bake {

/// The installed file of exactly that family and style. Throws std::runtime_error rather than take a look-alike.
fs::path findFontFile(const std::string& family, const std::string& style);

/// The outlines of one font file at one size, in pixels, unhinted; y grows downwards from the baseline.
class Typeface {
public:
    Typeface(const fs::path& file, double size);

    bool has(char32_t letter) const { return FT_Get_Char_Index(mFace.get(), letter) != 0; }
    double getAdvance(char32_t letter) const;
    double getKerning(char32_t first, char32_t second) const;

    /// Adds the letter's outline to the painter's path, with the pen at the origin.
    void trace(cairo_t* painter, char32_t letter) const;

private:
    FT_GlyphSlot load(char32_t letter) const;

    Owned<FT_LibraryRec_, FT_Done_FreeType> mLibrary;
    Owned<FT_FaceRec_, FT_Done_Face> mFace;
    double mPixelsPerUnit;
};

}  // namespace brackmoor::bake
