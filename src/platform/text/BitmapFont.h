#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/display/Geometry.h"
#include "platform/display/Texture.h"
#include "platform/text/Font.h"

namespace brackmoor {

class Xml;

/// A font whose glyphs are regions of one picture. Enter it with `Font::add` so that text fields can find it.
class BitmapFont : public Font {
public:
    struct Glyph {
        Rectangle area;  ///< from the pen at the top of the line, in shares of the font size
        Rectangle uv;
        double advance = 0;
    };

    /// `description` is a `<font>` element. Throws when its size is missing or a glyph lies outside the sheet.
    BitmapFont(const Ref<Texture>& sheet, const Xml& description);

    const std::string& getName() const { return mName; }
    const Ref<Texture>& getTexture() const { return mSheet; }

    /// Throws unless the font has the character.
    const Glyph& getGlyph(char32_t character) const { return mGlyphs.at(character); }

    double getLineHeight() const override { return mLineHeight; }
    std::optional<double> getAdvance(char32_t character) const override;
    double getKerning(char32_t first, char32_t second) const override;

private:
    std::string mName;
    Ref<Texture> mSheet;
    double mLineHeight = 1;
    std::unordered_map<char32_t, Glyph> mGlyphs;
    std::unordered_map<std::uint64_t, double> mKernings;
};

}  // namespace brackmoor
