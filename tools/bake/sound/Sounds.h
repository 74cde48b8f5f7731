#pragma once

#include "bake/core/Workshop.h"

namespace brackmoor::bake {

/// Renders the scores of art/music/ and the effects of art/sounds/ into the tree, as MP3.
void bakeSounds(Workshop& workshop);

}  // namespace brackmoor::bake
