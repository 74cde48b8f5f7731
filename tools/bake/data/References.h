#pragma once

#include <map>
#include <set>
#include <string>

#include "bake/core/Workshop.h"

namespace brackmoor::bake {

/// Names by the definition file that uses them.
using MissingAssets = std::map<std::string, std::set<std::string>>;

/// The pictures, sounds, models and layouts that a definition names and the tree does not have.
MissingAssets findMissingAssets(const Workshop& workshop);

}  // namespace brackmoor::bake
