#pragma once

namespace brackmoor {

/// Whether the current context is GL ES 3 or later, with its fences and its choice of the levels of a texture that
/// GL uses and makes. Phones and desktops may give GL ES 2 alone.
bool isGles3();

}  // namespace brackmoor
