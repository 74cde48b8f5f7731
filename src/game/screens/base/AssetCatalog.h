#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/resources/AssetPaths.h"

namespace brackmoor {

/// The single files that a screen, and the views on it, want with the next load.
class AssetCatalog {
public:
    /// A name is entered once, with the first type given for it.
    void add(const std::string& name, ResourceType type) { mTypes.try_emplace(name, type); }
    void clear() { mTypes.clear(); }

    std::vector<std::string> getPaths() const;

private:
    std::map<std::string, ResourceType> mTypes;
};

}  // namespace brackmoor
