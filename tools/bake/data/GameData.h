#pragma once

#include "bake/core/Workshop.h"

namespace brackmoor::bake {

/// Puts data/ into the tree: XML files checked and copied, the texts joined, the seed databases built.
void bakeGameData(Workshop& workshop);

}  // namespace brackmoor::bake
