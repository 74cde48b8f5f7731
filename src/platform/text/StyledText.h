#pragma once

#include <string_view>
#include <vector>

#include "platform/display/Color.h"

namespace brackmoor {

struct StyledCharacter {
    char32_t character;
    Rgb color;
};

using StyledText = std::vector<StyledCharacter>;

/// The characters of a UTF-8 text in `color`. Every kind of line ending becomes one line feed, and a tab a space.
/// As `markup`, the text may hold `<br>`, `<font color="#RRGGBB">` and the common entities; other tags are dropped.
StyledText styleText(std::string_view text, Rgb color, bool markup);

}  // namespace brackmoor
