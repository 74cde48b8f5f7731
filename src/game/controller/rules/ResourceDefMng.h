#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/ResourceDef.h"

namespace brackmoor {

/// The files that are loaded on demand, by group.
class ResourceDefMng : public DefMng<ResourceDef> {
public:
    using DefMng::DefMng;

    /// The empty folder sku lists every file.
    DefList<ResourceDef> getResourcesByFolderName(std::string_view folderSku = {}) const {
        return folderSku.empty() ? listAll() : filterBy(&ResourceDef::getFolderSku, folderSku);
    }
};

}  // namespace brackmoor
