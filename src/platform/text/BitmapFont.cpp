/*
 * Turns a font description in pixels into glyph and kerning tables in shares of the font size. The
 * constructor fills both tables, and the lookups only read them.
 */
#include "platform/text/BitmapFont.h"

#include "platform/assets/Xml.h"
#include "platform/core/Error.h"
#include "platform/display/SheetDescription.h"

namespace brackmoor {
namespace {

// The first character takes the upper 32 bits, so order counts: A (0x41) before V (0x56) gives
// 0x4100000056, and V before A another key.
std::uint64_t pairKey(char32_t first, char32_t second) {
    return (std::uint64_t{first} << 32) | second;
}

char32_t readCharacter(const Xml& element, std::string_view attribute) {
    // Clamped before the cast, because converting a double that is out of range is undefined.
    return static_cast<char32_t>(std::clamp(readNumber(element, attribute), 0.0, double{U'\U0010FFFF'}));
}

}  // namespace

BitmapFont::BitmapFont(const Ref<Texture>& sheet, const Xml& description)
    : mName(description.getAttribute("name")), mSheet(sheet) {
    const double size = readNumber(description, "size");
    // Must come before `readShare` is used, which divides by the size. With a size of 32, an
    // advance of 16 is stored as 0.5 and comes to 12 in text of size 24.
    if (size <= 0) fail("The font " + mName + " has no size");
    const auto readShare = [&](const Xml& element, std::string_view name) { return readNumber(element, name) / size; };

    mLineHeight = readShare(description, "lineHeight");
    for (const Xml& glyph : description.getChildren("glyph")) {
        // When a code occurs twice, the later glyph replaces the earlier.
        mGlyphs[readCharacter(glyph, "code")] = {.area = {readShare(glyph, "xOffset"), readShare(glyph, "yOffset"),
                                                          readShare(glyph, "width"), readShare(glyph, "height")},
                                                 .uv = sheet->region(readRectangle(glyph))->getUvRect(),
                                                 .advance = readShare(glyph, "advance")};
    }
    for (const Xml& pair : description.getChildren("kerning")) {
        mKernings[pairKey(readCharacter(pair, "first"), readCharacter(pair, "second"))] = readShare(pair, "amount");
    }
}

std::optional<double> BitmapFont::getAdvance(char32_t character) const {
    const auto found = mGlyphs.find(character);
    return found == mGlyphs.end() ? std::nullopt : std::optional(found->second.advance);
}

double BitmapFont::getKerning(char32_t first, char32_t second) const {
    // Pairs that are not listed are the normal case and need no correction.
    const auto found = mKernings.find(pairKey(first, second));
    return found == mKernings.end() ? 0 : found->second;
}

}  // namespace brackmoor
