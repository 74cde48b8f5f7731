#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A file that is loaded on demand, and the group that it belongs to.
class ResourceDef : public Def {
public:
    explicit ResourceDef(const DefReader& reader)
        : Def(reader), mPath(reader.text("path")), mFolderSku(reader.text("folderSku")) {}

    const std::string& getPath() const { return mPath; }
    const std::string& getFolderSku() const { return mFolderSku; }

private:
    std::string mPath;
    std::string mFolderSku;
};

}  // namespace brackmoor
