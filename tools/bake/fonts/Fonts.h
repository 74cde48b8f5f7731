#pragma once

#include "bake/core/Workshop.h"

namespace brackmoor::bake {

/// Bakes the bitmap fonts and copies the vector font that the XML files of art/fonts/ declare.
void bakeFonts(Workshop& workshop);

}  // namespace brackmoor::bake
