#pragma once

#include <fmt/format.h>

#include "platform/assets/Xml.h"
#include "platform/text/BitmapFont.h"

namespace brackmoor {

/// Enters a font whose letters a, b, c and я are white squares as large as the font size, as are the space and the
/// no-break space.
/// The pair "ac" is kerned by half a letter.
inline void addBlockFont(const std::string& name) {
    std::string xml = R"(<font size="10" lineHeight="10"><kerning first="97" second="99" amount="-5"/>)";
    for (const char32_t code : std::u32string_view(U"abcя \u00A0")) {
        xml +=
            fmt::format(R"(<glyph code="{}" x="0" y="0" width="10" height="10" xOffset="0" yOffset="0" advance="10"/>)",
                        static_cast<int>(code));
    }
    const auto sheet = Texture::fromBitmap(Bitmap(10, 10, Pixel::of(0xFFFFFF, 1)));
    Font::add(name, make<BitmapFont>(sheet, Xml::parse(xml + "</font>")));
}

}  // namespace brackmoor
