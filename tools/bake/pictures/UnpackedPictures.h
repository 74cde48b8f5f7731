#pragma once

#include <string>
#include <string_view>

#include "bake/core/Workshop.h"

namespace brackmoor::bake {

/// Puts the unpacked form of each PNG in the tree beside it, which the game reads in the PNG's stead several times as
/// fast. Call once every PNG is planned and made.
void bakeUnpackedPictures(Workshop& workshop);

/// The unpacked form of a PNG: its pixels premultiplied as the game reads them, compressed.
std::string unpack(std::string_view png);

}  // namespace brackmoor::bake
