#pragma once

#include <span>
#include <vector>

#include "bake/pictures/Studio.h"

namespace brackmoor::bake {

/// Renders the pictures and puts them into the tree, as files of their own or packed into atlases.
void bakeTextures(Workshop& workshop, const Studio& studio, std::span<const Picture> pictures);

/// The pictures that match, and all that share an atlas with one of them.
std::vector<Picture> selectWholeFiles(std::span<const Picture> pictures, std::span<const std::string> patterns);

}  // namespace brackmoor::bake
