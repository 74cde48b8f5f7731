/*
 * Shows a string in a box and puts off the costly work until a size or a picture is needed.
 * Setters store a property and drop the cached layout; text bounds and painting then go through
 * getTypeset(), which finds the font and lays the text out again if it must. Bitmap fonts are
 * painted glyph by glyph from their sheet, while vector text is drawn into a texture that later
 * paints reuse. Font, layout and texture are kept together in mTypeset, and the texture fits only
 * the layout it was drawn from.
 */
#include "platform/text/TextField.h"

#include <cmath>
#include <optional>

#include "platform/display/render/Painter.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextLayout.h"
#include "platform/text/VectorFont.h"

namespace brackmoor {
namespace {

// Glyphs may reach this far out of their lines, as a share of the font size.
constexpr double OVERHANG_SHARE = 0.25;

constexpr double TOLERATED_ZOOM = 1.1;
constexpr double LARGEST_RASTER_PIXELS = 4096;

void paintGlyphs(const TextLayout& layout, const BitmapFont& font, Painter& painter, const PaintState& state) {
    const double size = layout.fontSize;
    GpuImage& sheet = *font.getTexture()->getGpuImage();
    for (const auto& [character, color, pen] : layout.glyphs) {
        // The layout leaves out characters for which the font gave no advance, so only measured
        // ones are looked up.
        const BitmapFont::Glyph& glyph = font.getGlyph(character);
        // Glyph areas are in shares of the font size: one that is 0.5 wide covers 10 units at size
        // 20.
        const Matrix toLine = {size, 0, 0, size, pen.x, pen.y};
        painter.drawQuad(sheet, glyph.uv, toLine.apply(glyph.area), Pixel::of(color, state.alpha), state);
    }
}

/// Vector text as a picture, made for the size at which it appears on the screen.
class Raster {
public:
    Raster(const TextLayout& layout, const VectorFont& font, bool bold, double pixelsPerUnit)
        : mPixelsPerUnit(pixelsPerUnit) {
        const Rectangle area = layout.bounds.inflated(layout.fontSize * OVERHANG_SHARE);
        // The longer side is held to the limit by lowering the resolution: an area 1000 units wide
        // at 5 pixels per unit gets 4.096 instead.
        const double scale = std::min(pixelsPerUnit, LARGEST_RASTER_PIXELS / std::max(area.width, area.height));
        const Point corner = {std::floor(area.x * scale), std::floor(area.y * scale)};
        Bitmap bitmap(static_cast<int>(area.width * scale) + 1, static_cast<int>(area.height * scale) + 1);
        font.draw(bitmap, layout, scale, corner * -1, bold);

        // Worked out from the bitmap's whole-pixel size, so that each of its pixels spans 1 /
        // scale units. This has to come before the bitmap is moved away.
        mArea = {corner.x / scale, corner.y / scale, bitmap.getWidth() / scale, bitmap.getHeight() / scale};
        mTexture = Texture::fromBitmap(std::move(bitmap));
    }

    // The tolerance holds both ways: a picture made for 2 pixels per unit serves from about 1.82
    // to 2.2.
    bool suits(double pixelsPerUnit) const {
        return pixelsPerUnit <= mPixelsPerUnit * TOLERATED_ZOOM && mPixelsPerUnit <= pixelsPerUnit * TOLERATED_ZOOM;
    }

    void paint(Painter& painter, PaintState state) const {
        // `state` is a copy, so the rounding does not reach the caller.
        state.transform.tx = std::round(state.transform.tx);
        state.transform.ty = std::round(state.transform.ty);
        painter.drawQuad(*mTexture->getGpuImage(), WHOLE_IMAGE, mArea, Pixel::of(0xFFFFFF, state.alpha), state);
    }

private:
    // The resolution asked for, not the capped one; with the latter, a very large text could fail
    // suits() and be drawn anew at each paint.
    double mPixelsPerUnit;
    Rectangle mArea;
    Ref<Texture> mTexture;
};

}  // namespace

/// What follows from the field's properties. It is worked out only when someone needs it.
struct TextField::Typeset {
    Ref<Font> font;
    bool fontIsStandIn = true;
    std::optional<TextLayout> layout;
    std::optional<Raster> raster;
};

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize, Rgb color)
    : mText(std::move(text)),
      mFontName(std::move(fontName)),
      mFontSize(fontSize),
      mColor(color),
      mBox{width, height},
      mTypeset(std::make_unique<Typeset>()) {}

TextField::~TextField() = default;

void TextField::dispose() {
    *mTypeset = {};
    DisplayObject::dispose();
}

template <class T>
void TextField::change(T& property, const T& value) {
    if (property == value) return;
    property = value;
    // The raster may stay for now: getTypeset() drops it when it makes the new layout.
    mTypeset->layout.reset();
    markContentChanged();
}

void TextField::setText(const std::string& text) {
    change(mText, text);
}

void TextField::setFontName(const std::string& name) {
    // Has to compare before change() overwrites the old name. The flag makes getTypeset() look the
    // font up again.
    if (name != mFontName) mTypeset->fontIsStandIn = true;
    change(mFontName, name);
}

void TextField::setFontSize(double size) {
    change(mFontSize, size);
}

void TextField::setColor(Rgb color) {
    change(mColor, color);
}

void TextField::setHAlign(HAlign align) {
    change(mHAlign, align);
}

void TextField::setVAlign(VAlign align) {
    change(mVAlign, align);
}

void TextField::setAutoScale(bool autoScale) {
    change(mAutoScale, autoScale);
}

void TextField::setAutoSize(AutoSize autoSize) {
    change(mAutoSize, autoSize);
}

void TextField::setMarkup(bool markup) {
    change(mMarkup, markup);
}

// Boldness does not alter the layout, but dropping the layout is what gets the raster redrawn.
void TextField::setBold(bool bold) {
    change(mBold, bold);
}

void TextField::setWidth(double width) {
    change(mBox.x, width);
}

void TextField::setHeight(double height) {
    change(mBox.y, height);
}

TextField::Typeset& TextField::getTypeset() const {
    Typeset& typeset = *mTypeset;
    if (typeset.fontIsStandIn) {
        const Ref<Font> named = Font::find(mFontName);
        const Ref<Font> font = named ? named : VectorFont::getDefault();
        if (std::exchange(typeset.font, font) != font) typeset.layout.reset();
        typeset.fontIsStandIn = !named;
    }
    if (typeset.layout) return typeset;

    // Shrinking is for a fixed box only. A side that follows the text is left out below, so it
    // sets no limit.
    TextBox box = {mBox.x, mBox.y, mHAlign, mVAlign, mAutoScale && mAutoSize == AutoSize::None};
    if (mAutoSize == AutoSize::Horizontal) box.width.reset();
    if (mAutoSize == AutoSize::Vertical) box.height.reset();
    typeset.layout = typeset.font
                         ? TextLayout::arrange(styleText(mText, mColor, mMarkup), *typeset.font, mFontSize, box)
                         : TextLayout();
    typeset.raster.reset();
    return typeset;
}

Rectangle TextField::getTextBounds() const {
    return getTypeset().layout->bounds;
}

double TextField::measureLine(std::u32string_view characters) const {
    const Ref<Font> font = getTypeset().font;
    if (!font) return 0;

    double width = 0;
    // A character without an advance does not become `previous`, so kerning is taken between the
    // neighbours that remain.
    for (char32_t previous = 0; const char32_t character : characters) {
        if (const auto advance = font->getAdvance(character)) {
            width += font->getKerning(std::exchange(previous, character), character) + *advance;
        }
    }
    return width * mFontSize;
}

std::optional<Rectangle> TextField::measure(const Matrix& toSpace) const {
    return toSpace.apply(Rectangle{0, 0, mAutoSize == AutoSize::Horizontal ? getTextBounds().width : mBox.x,
                                   mAutoSize == AutoSize::Vertical ? getTextBounds().height : mBox.y});
}

void TextField::paintContent(Painter& painter, const PaintState& state) {
    if (mText.empty()) return;
    auto& [font, fontIsStandIn, layout, raster] = getTypeset();
    const double pixelsPerUnit = state.getPixelsPerUnit();
    // Without any font the layout is empty, so this also keeps a null font from being used below.
    if (layout->glyphs.empty() || pixelsPerUnit == 0) return;

    if (const auto bitmapFont = as<BitmapFont>(font)) return paintGlyphs(*layout, *bitmapFont, painter, state);
    if (!raster || !raster->suits(pixelsPerUnit)) raster.emplace(*layout, *as<VectorFont>(font), mBold, pixelsPerUnit);
    raster->paint(painter, state);
}

}  // namespace brackmoor
