#pragma once

#include <string>
#include <vector>

#include "bake/core/AssetTree.h"
#include "bake/core/Cache.h"
#include "bake/core/Target.h"
#include "bake/core/Workers.h"

namespace pugi {
class xml_document;
}

namespace brackmoor::bake {

/// What every step of a bake works with. Sources are named from the project's root, as in "art/fonts.xml".
struct Workshop {
    fs::path root;
    Target target;
    Cache cache;
    Workers workers;
    AssetTree tree{};

    std::vector<std::string> listSources(const std::string& folder, std::string_view extension) const;
    std::string readSource(const std::string& file) const { return readFile(root / file); }
    pugi::xml_document readXml(const std::string& file) const;
};

std::string toText(const pugi::xml_document& document);

}  // namespace brackmoor::bake
