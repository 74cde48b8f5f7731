#pragma once

#include "game/resources/KDResourceMng.h"

namespace brackmoor {

class ExpansionFiles;

/// The resource manager on phones, where a production build's on-demand files lie in the expansion files.
class ResourceMng : public KDResourceMng {
public:
    explicit ResourceMng(Ref<ExpansionFiles> expansionFiles) : mExpansionFiles(std::move(expansionFiles)) {}

    std::filesystem::path getFileFromStorage(const std::string& path) const override;

private:
    Ref<ExpansionFiles> mExpansionFiles;
};

}  // namespace brackmoor
