#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/core/Workshop.h"

namespace brackmoor::bake {

/// A Python module of art/ that declares pictures or models.
struct ArtModule {
    std::string file;                 // "art/shared/buttons.py"
    std::string name;                 // "shared.buttons"
    std::map<std::string, Key> uses;  // its own file, all that it imports and the data that those name
    Key fingerprint;                  // of `uses`: while it stays the same, so does what the module draws
};

/// Finds the modules that hold a PICTURES or a MODELS table, without running any.
std::vector<ArtModule> findArtModules(const Workshop& workshop);

/// Runs art/export.py on the module and answers what it printed.
std::string runArtModule(const Workshop& workshop, const ArtModule& module, const std::string& command,
                         const std::vector<std::string>& arguments = {});

}  // namespace brackmoor::bake
