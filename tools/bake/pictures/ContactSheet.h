#pragma once

#include <span>
#include <string>

#include "bake/pictures/Studio.h"

namespace brackmoor::bake {

/// A PNG of the pictures in rows, each above its name and shrunk where a side is longer than `longestSide`.
std::string drawContactSheet(const Cache& cache, const Studio& studio, std::span<const Picture> pictures,
                             int longestSide);

}  // namespace brackmoor::bake
