#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

class Texture;
class VectorFont;

/// Paints with the game's font.
using FontPaint = std::function<Bitmap(const VectorFont& font)>;

/// A picture of text for the map's 3D view, such as a map's title or a level's number. Where the game runs in real
/// time with GL, it is painted at once on a thread of its own, so that the map's first frame need not paint all of
/// them one after another; in lockstep, as in the driver, where most are never drawn, it is painted when it is first
/// drawn. `paint` must use nothing of the game's but the font it is given.
Ref<Texture> paintAhead(PixelSize size, FontPaint paint);

}  // namespace brackmoor
