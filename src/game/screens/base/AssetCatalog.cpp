/*
 * Turns the entered names and types into file paths, in order of name.
 */
#include "game/screens/base/AssetCatalog.h"

namespace brackmoor {

std::vector<std::string> AssetCatalog::getPaths() const {
    std::vector<std::string> paths;
    for (const auto& [name, type] : mTypes) paths.push_back(AssetPaths::file(name, type));
    return paths;
}

}  // namespace brackmoor
