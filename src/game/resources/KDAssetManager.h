#pragma once

#include "platform/assets/AssetManager.h"

namespace brackmoor {

/// The game's asset manager, reached as `Root::assets()`. It can forget whole folders as easily as it loads them.
class KDAssetManager : public AssetManager {
public:
    using AssetManager::AssetManager;

    /// Removes every asset that `enqueue` would add for the same file or folder.
    void removeAssetsFromFolder(const std::filesystem::path& fileOrFolder);

    /// Removes the XML documents that are named like the files.
    void removeDefinitions(const std::filesystem::path& fileOrFolder);

    /// Removes the sound, atlas or texture that a file of this kind becomes, and answers its name: `name`, or else the
    /// file's own.
    std::string removeWithName(const std::filesystem::path& file, std::string name = "");

    /// The queued files, each followed by a comma.
    std::string queueToString() const;

private:
    std::vector<std::filesystem::path> listOrLog(const std::filesystem::path& fileOrFolder) const;
};

}  // namespace brackmoor
