/*
 * Finds font files through fontconfig and turns FreeType outlines into cairo paths. Glyphs are
 * loaded in the font's own units and mPixelsPerUnit converts them, so advances and kerning keep
 * their fractions. FreeType walks an outline and calls the four pen functions, which get the
 * painter as their untyped last argument. All loads share the one glyph slot of the face, so a
 * Typeface must not be used by two threads at once.
 */
#include "bake/fonts/Typeface.h"

#include <stdexcept>

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <freetype/ftoutln.h>

namespace brackmoor::bake {
namespace {

const FcChar8* toFontconfigText(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

double getX(const FT_Vector* point) {
    return static_cast<double>(point->x);
}

double getY(const FT_Vector* point) {
    return static_cast<double>(point->y);
}

// FreeType does not announce the end of a contour, so each new one closes the one before and
// trace() closes the last. Left open, a contour would be stroked without a join where it starts.
int moveTo(const FT_Vector* to, void* painter) {
    cairo_close_path(static_cast<cairo_t*>(painter));
    cairo_move_to(static_cast<cairo_t*>(painter), getX(to), getY(to));
    return 0;
}

int lineTo(const FT_Vector* to, void* painter) {
    cairo_line_to(static_cast<cairo_t*>(painter), getX(to), getY(to));
    return 0;
}

int cubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* painter) {
    cairo_curve_to(static_cast<cairo_t*>(painter), getX(first), getY(first), getX(second), getY(second), getX(to),
                   getY(to));
    return 0;
}

// Cairo draws cubic curves only; this is the one that equals the quadratic.
int conicTo(const FT_Vector* control, const FT_Vector* to, void* painter) {
    double x = 0;
    double y = 0;
    cairo_get_current_point(static_cast<cairo_t*>(painter), &x, &y);
    // From (0, 0) by way of (3, 6) to (6, 0), the two controls are (2, 4) and (4, 4).
    cairo_curve_to(static_cast<cairo_t*>(painter), (x + 2 * getX(control)) / 3, (y + 2 * getY(control)) / 3,
                   (getX(to) + 2 * getX(control)) / 3, (getY(to) + 2 * getY(control)) / 3, getX(to), getY(to));
    return 0;
}

}  // namespace

fs::path findFontFile(const std::string& family, const std::string& style) {
    const Owned<FcPattern, FcPatternDestroy> wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, toFontconfigText(family));
    FcPatternAddString(wanted.get(), FC_STYLE, toFontconfigText(style));
    const Owned<FcObjectSet, FcObjectSetDestroy> properties(FcObjectSetBuild(FC_FILE, nullptr));
    const Owned<FcFontSet, FcFontSetDestroy> found(FcFontList(nullptr, wanted.get(), properties.get()));

    FcChar8* file = nullptr;
    if (!found || found->nfont == 0 || FcPatternGetString(found->fonts[0], FC_FILE, 0, &file) != FcResultMatch) {
        throw std::runtime_error(fmt::format("the font {} {} is not installed (see packages.txt)", family, style));
    }
    // The name belongs to the font set; the path copies it before the set is freed.
    return reinterpret_cast<const char*>(file);
}

Typeface::Typeface(const fs::path& file, double size) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const bool isOpen = FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0;
    // Both handles get their owners before the check, so a library that did open is released when
    // the constructor throws.
    mLibrary.reset(library);
    mFace.reset(face);
    if (!isOpen) throw std::runtime_error(file.string() + " is not a font");
    mPixelsPerUnit = size / face->units_per_EM;
}

// The slot is overwritten by the next load, so its contents must be used at once. A letter that
// the font lacks loads as the missing-glyph shape, not as an error.
FT_GlyphSlot Typeface::load(char32_t letter) const {
    if (FT_Load_Char(mFace.get(), letter, FT_LOAD_NO_SCALE) != 0) throw std::runtime_error("a glyph cannot be read");
    return mFace->glyph;
}

double Typeface::getAdvance(char32_t letter) const {
    return getX(&load(letter)->advance) * mPixelsPerUnit;
}

double Typeface::getKerning(char32_t first, char32_t second) const {
    FT_Vector kerning{};
    FT_Get_Kerning(mFace.get(), FT_Get_Char_Index(mFace.get(), first), FT_Get_Char_Index(mFace.get(), second),
                   FT_KERNING_UNSCALED, &kerning);
    return getX(&kerning) * mPixelsPerUnit;
}

void Typeface::trace(cairo_t* painter, char32_t letter) const {
    static constexpr FT_Outline_Funcs PEN{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    FT_Outline& outline = load(letter)->outline;
    cairo_save(painter);
    // Font outlines count y upwards and cairo downwards, hence the minus. The restore below undoes
    // the scale but leaves the path, so a later stroke has its width in pixels.
    cairo_scale(painter, mPixelsPerUnit, -mPixelsPerUnit);
    FT_Outline_Decompose(&outline, &PEN, painter);
    cairo_close_path(painter);
    cairo_restore(painter);
}

}  // namespace brackmoor::bake
