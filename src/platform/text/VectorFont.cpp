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

/// How opaque each pixel of a picture is, from 0 to 1.
class Coverage {
public:
    explicit Coverage(const Bitmap& bitmap) : mWidth(bitmap.getWidth()), mHeight(bitmap.getHeight()) {
        for (const Pixel pixel : bitmap.getPixels()) mValues.push_back(pixel.alpha / 255.0);
    }

    double at(int x, int y) const {
        return x < 0 || y < 0 || x >= mWidth || y >= mHeight ? 0 : mValues[(static_cast<std::size_t>(y) * mWidth) + x];
    }

    /// Averages each pixel with its neighbours up to `radius` pixels to the left and right. Beyond the edge there is
    /// nothing to add, and each sum takes its terms in the same order either way.
    void smearAlongRows(int radius) {
        std::vector<double> smeared(mValues.size());
        const double taps = 2 * radius + 1;
        for (int y = 0; y < mHeight; ++y) {
            const double* row = mValues.data() + (static_cast<std::size_t>(y) * mWidth);
            double* out = smeared.data() + (static_cast<std::size_t>(y) * mWidth);
            for (int x = 0; x < mWidth; ++x) {
                double sum = 0;
                for (int along = std::max(0, x - radius); along <= std::min(mWidth - 1, x + radius); ++along)
                    sum += row[along];
                out[x] = sum / taps;
            }
        }
        mValues = std::move(smeared);
    }

    /// The same up and down. Whole rows are added at a time, which keeps the reading in order in memory.
    void smearAlongColumns(int radius) {
        std::vector<double> smeared(mValues.size());
        const double taps = 2 * radius + 1;
        std::vector<double> sums(static_cast<std::size_t>(mWidth));
        for (int y = 0; y < mHeight; ++y) {
            std::ranges::fill(sums, 0.0);
            for (int along = std::max(0, y - radius); along <= std::min(mHeight - 1, y + radius); ++along) {
                const double* row = mValues.data() + (static_cast<std::size_t>(along) * mWidth);
                for (std::size_t x = 0; x < sums.size(); ++x) sums[x] += row[x];
            }
            double* out = smeared.data() + (static_cast<std::size_t>(y) * mWidth);
            for (std::size_t x = 0; x < sums.size(); ++x) out[x] = sums[x] / taps;
        }
        mValues = std::move(smeared);
    }

private:
    int mWidth;
    int mHeight;
    std::vector<double> mValues;
};

void castShadow(Bitmap& bitmap, const Bitmap& letters, const TextShadow& shadow) {
    Coverage coverage(letters);
    const int radius = static_cast<int>(shadow.blur / 2);
    for (int pass = 0; pass < SHADOW_BLUR_PASSES; ++pass) {
        coverage.smearAlongRows(radius);
        coverage.smearAlongColumns(radius);
    }

    const double radians = shadow.degrees * std::numbers::pi / 180;
    const auto dx = static_cast<int>(std::lround(shadow.distance * std::cos(radians)));
    const auto dy = static_cast<int>(std::lround(shadow.distance * std::sin(radians)));
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        for (int x = 0; x < bitmap.getWidth(); ++x) {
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
