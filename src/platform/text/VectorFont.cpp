#include "platform/text/VectorFont.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include "platform/core/Error.h"
#include "platform/core/Immortal.h"
#include "platform/text/TextLayout.h"

namespace brackmoor {
namespace {

// FreeType counts in 64ths of a pixel.
constexpr double SUBPIXELS = 64;
constexpr double BOLD_EXTRA_SHARE = 0.035;
constexpr int SHADOW_BLUR_PASSES = 2;

Immortal<Ref<VectorFont>> defaultFont;

FT_Pos toSubpixels(double pixels) {
    return std::lround(pixels * SUBPIXELS);
}

/// The part of a picture that is to be worked on, in its pixels; `right` and `bottom` lie just outside it.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int getWidth() const { return right - left; }
    int getHeight() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && y >= top && x < right && y < bottom; }
};

/// Where `bitmap` has any opaque pixel, grown by `margin` each way within its edges; empty without one.
Area findInk(const Bitmap& bitmap, int margin) {
    Area ink = {bitmap.getWidth(), bitmap.getHeight(), 0, 0};
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        for (int x = 0; x < bitmap.getWidth(); ++x) {
            if (bitmap.at(x, y).alpha == 0) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    if (ink.right == 0) return {};
    return {std::max(0, ink.left - margin), std::max(0, ink.top - margin),
            std::min(bitmap.getWidth(), ink.right + margin), std::min(bitmap.getHeight(), ink.bottom + margin)};
}

/// How opaque each pixel of a picture is, from 0 to 1, within an area beyond which it is and stays 0: blurring spreads
/// what is opaque by no more than the area's margin. Inside, each sum takes the same terms in the same order as over
/// the whole picture, leaving out only those that are 0, so the values are the same to the last bit.
class Coverage {
public:
    Coverage(const Bitmap& bitmap, const Area& area)
        : mArea(area),
          mWidth(area.getWidth()),
          mHeight(area.getHeight()),
          mValues(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight)),
          mSmeared(mValues.size()) {
        for (int y = 0; y < mHeight; ++y) {
            for (int x = 0; x < mWidth; ++x)
                mValues[index(x, y)] = bitmap.at(area.left + x, area.top + y).alpha / 255.0;
        }
    }

    /// At a pixel of the whole picture.
    double at(int x, int y) const { return mArea.contains(x, y) ? mValues[index(x - mArea.left, y - mArea.top)] : 0; }

    /// Averages each pixel with its neighbours up to `radius` pixels to the left and right. Beyond the edge there is
    /// nothing to add. A whole row takes one term at a time, which the processor does for several pixels at once,
    /// while each pixel's sum still takes its terms from left to right.
    void smearAlongRows(int radius) {
        std::ranges::fill(mSmeared, 0.0);
        const double taps = 2 * radius + 1;
        for (int y = 0; y < mHeight; ++y) {
            const double* row = mValues.data() + index(0, y);
            double* out = mSmeared.data() + index(0, y);
            for (int offset = -radius; offset <= radius; ++offset) {
                for (int x = std::max(0, -offset); x < std::min(mWidth, mWidth - offset); ++x)
                    out[x] += row[x + offset];
            }
            for (int x = 0; x < mWidth; ++x) out[x] /= taps;
        }
        std::swap(mValues, mSmeared);
    }

    /// The same up and down. Whole rows are added at a time, which keeps the reading in order in memory.
    void smearAlongColumns(int radius) {
        const double taps = 2 * radius + 1;
        for (int y = 0; y < mHeight; ++y) {
            double* out = mSmeared.data() + index(0, y);
            std::fill(out, out + mWidth, 0.0);
            for (int along = std::max(0, y - radius); along <= std::min(mHeight - 1, y + radius); ++along) {
                const double* row = mValues.data() + index(0, along);
                for (int x = 0; x < mWidth; ++x) out[x] += row[x];
            }
            for (int x = 0; x < mWidth; ++x) out[x] /= taps;
        }
        std::swap(mValues, mSmeared);
    }

private:
    std::size_t index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth)) + static_cast<std::size_t>(x);
    }

    Area mArea;
    int mWidth;
    int mHeight;
    std::vector<double> mValues;
    std::vector<double> mSmeared;  // the next pass's, kept so that each pass need not ask for new memory
};

void castShadow(Bitmap& bitmap, const Bitmap& letters, const TextShadow& shadow) {
    const int radius = static_cast<int>(shadow.blur / 2);
    const Area area = findInk(letters, SHADOW_BLUR_PASSES * radius);
    Coverage coverage(letters, area);
    for (int pass = 0; pass < SHADOW_BLUR_PASSES; ++pass) {
        coverage.smearAlongRows(radius);
        coverage.smearAlongColumns(radius);
    }

    const double radians = shadow.degrees * std::numbers::pi / 180;
    const auto dx = static_cast<int>(std::lround(shadow.distance * std::cos(radians)));
    const auto dy = static_cast<int>(std::lround(shadow.distance * std::sin(radians)));
    // Beyond the area moved by the shadow's offset there is no darkness.
    for (int y = std::max(0, area.top + dy); y < std::min(bitmap.getHeight(), area.bottom + dy); ++y) {
        for (int x = std::max(0, area.left + dx); x < std::min(bitmap.getWidth(), area.right + dx); ++x) {
            const double darkness = std::min(1.0, coverage.at(x - dx, y - dy) * shadow.strength);
            if (darkness > 0) bitmap.blend(x, y, Pixel::of(shadow.color, darkness * shadow.alpha));
        }
    }
}

void stamp(Bitmap& bitmap, const FT_Bitmap& glyph, int left, int top, Rgb color) {
    for (int y = 0; y < static_cast<int>(glyph.rows); ++y) {
        for (int x = 0; x < static_cast<int>(glyph.width); ++x) {
            const int coverage = glyph.buffer[y * glyph.pitch + x];
            if (coverage > 0) bitmap.blend(left + x, top + y, Pixel::of(color, coverage / 255.0));
        }
    }
}

TextLayout arrange(const Font& font, std::string_view text, const TextStyle& style, double width) {
    return TextLayout::arrange(styleText(text, style.color, style.markup), font, style.size,
                               {.width = width, .hAlign = style.align});
}

}  // namespace

struct VectorFont::Face {
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() { FT_Done_FreeType(library); }

    double toShare(FT_Pos units) const { return static_cast<double>(units) / face->units_per_EM; }

    FT_Library library = nullptr;
    FT_Face face = nullptr;  // owned by the library

    // FreeType's face keeps the size and the glyph being drawn; it is not to be used on two threads at once.
    std::mutex inUse;
};

Ref<VectorFont> VectorFont::load(const std::filesystem::path& file) {
    auto font = make<VectorFont>(file);
    Font::add(font->getName(), font);
    if (!*defaultFont) *defaultFont = font;
    return font;
}

Ref<VectorFont> VectorFont::getDefault() {
    return *defaultFont;
}

VectorFont::VectorFont(const std::filesystem::path& file) : mFace(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&mFace->library) != 0 || FT_New_Face(mFace->library, file.c_str(), 0, &mFace->face) != 0 ||
        !FT_IS_SCALABLE(mFace->face)) {
        fail("Cannot read the font " + file.string() + ": it is missing or no outline font");
    }
    mName = mFace->face->family_name ? mFace->face->family_name : file.stem().string();
}

VectorFont::~VectorFont() = default;

double VectorFont::getLineHeight() const {
    return mFace->toShare(mFace->face->ascender - mFace->face->descender);
}

std::optional<double> VectorFont::getAdvance(char32_t character) const {
    const std::scoped_lock lock(mFace->inUse);
    const FT_UInt glyph = FT_Get_Char_Index(mFace->face, character);
    FT_Fixed advance = 0;
    if (glyph == 0 || FT_Get_Advance(mFace->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return std::nullopt;
    return mFace->toShare(advance);
}

double VectorFont::getKerning(char32_t first, char32_t second) const {
    const std::scoped_lock lock(mFace->inUse);
    FT_Face face = mFace->face;
    FT_Vector kerning = {};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second), FT_KERNING_UNSCALED,
                   &kerning);
    return mFace->toShare(kerning.x);
}

double VectorFont::measureHeight(std::string_view text, const TextStyle& style, double width) const {
    return arrange(*this, text, style, width).bounds.height;
}

void VectorFont::draw(Bitmap& bitmap, std::string_view text, const TextStyle& style, const Rectangle& box) const {
    const TextLayout layout = arrange(*this, text, style, box.width);
    if (style.shadow) {
        Bitmap letters(bitmap.getWidth(), bitmap.getHeight());
        draw(letters, layout, 1, {box.x, box.y}, style.bold);
        castShadow(bitmap, letters, *style.shadow);
    }
    draw(bitmap, layout, 1, {box.x, box.y}, style.bold);
}

// Baselines lie on whole pixels, which keeps small text sharp; along the line, glyphs keep their exact places.
void VectorFont::draw(Bitmap& bitmap, const TextLayout& layout, double scale, Point offset, bool bold) const {
    const std::scoped_lock lock(mFace->inUse);
    FT_Face face = mFace->face;
    const double size = layout.fontSize * scale;
    if (FT_Set_Char_Size(face, 0, toSubpixels(size), 0, 0) != 0) return;

    for (const auto& [character, color, pen] : layout.glyphs) {
        if (FT_Load_Char(face, character, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) continue;
        const Point origin = pen * scale + offset;
        const double column = std::floor(origin.x);
        const double baseline = std::round(origin.y + mFace->toShare(face->ascender) * size);

        FT_GlyphSlot glyph = face->glyph;
        if (bold) FT_Outline_EmboldenXY(&glyph->outline, toSubpixels(size * BOLD_EXTRA_SHARE), 0);
        FT_Outline_Translate(&glyph->outline, toSubpixels(origin.x - column), 0);
        if (FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        stamp(bitmap, glyph->bitmap, static_cast<int>(column) + glyph->bitmap_left,
              static_cast<int>(baseline) - glyph->bitmap_top, color);
    }
}

}  // namespace brackmoor
