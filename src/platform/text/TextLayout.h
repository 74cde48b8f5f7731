#pragma once

#include <optional>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/text/StyledText.h"

namespace brackmoor {

class Font;

/// The room that a text is given. A side that is left out follows the text; without a width nothing wraps.
struct TextBox {
    std::optional<double> width = {};
    std::optional<double> height = {};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool shrinkToFit = false;
};

/// Where each character of a text goes in its box.
struct TextLayout {
    struct Glyph {
        char32_t character;
        Rgb color;
        Point pen;  ///< at the top of the line
    };

    /// Wraps at spaces, and inside a word only when it is longer than a line. Skips what the font lacks.
    static TextLayout arrange(const StyledText& text, const Font& font, double fontSize, const TextBox& box);

    std::vector<Glyph> glyphs;
    double fontSize = 0;  ///< after shrinking
    Rectangle bounds;
};

}  // namespace brackmoor
