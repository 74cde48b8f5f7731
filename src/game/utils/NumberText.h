#pragma once

#include <string_view>

// How numbers are read from definitions and stored profiles: leniently, and never with an error.

namespace brackmoor {

/// A decimal or "0x" hexadecimal number, blanks around it ignored. A blank text is 0, anything else NaN.
double readReal(std::string_view text);

/// Like readReal, cut toward zero and wrapped to 32 bits. What is no number is 0.
int readInteger(std::string_view text);

}  // namespace brackmoor
