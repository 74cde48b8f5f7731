#pragma once

#include <cstdint>
#include <string>

#include "bake/core/Files.h"

namespace brackmoor::bake {

/// How one bitmap font looks. Lengths are in pixels, colours 0xRRGGBB.
struct FontStyle {
    std::string name;
    fs::path file;
    std::u32string letters;
    double size;
    double lineHeight;
    double tracking;  // added to every advance
    double edge;      // width of the ink outline; 0 for none
    double wear;      // share of the fill that has flaked off
    std::uint32_t topColour;
    std::uint32_t bottomColour;
};

struct BitmapFont {
    std::string description;  // the .fnt file
    std::string image;        // the .png file
};

/// Draws those of the style's letters that the typeface has. Capitals stand centred in their line.
BitmapFont drawBitmapFont(const FontStyle& style);

}  // namespace brackmoor::bake
