#pragma once

#include <string>

#include "platform/display/Color.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

class TextField;

struct TextFormat {
    std::string fontName = {};  ///< empty for the default vector font
    double size = 24;
    Rgb color = 0xF3E6C4;
    bool bold = false;

    void applyTo(TextField& field) const;
};

/// The look of the controls. Each takes it from the current theme when it is made.
struct Theme {
    static const Theme& current();
    static void setCurrent(const Theme& theme);

    TextFormat scrollText = {};

    TextFormat inputText = {};
    HAlign inputAlign = HAlign::Left;
    Rgb inputBackground = 0x15161A;
    Rgb inputBorder = 0x7D7550;

    /// The border of the focused input, its selection, and scroll bars.
    Rgb accent = 0xD2A24C;
};

}  // namespace brackmoor
