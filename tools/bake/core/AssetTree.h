#pragma once

#include <map>
#include <string>

#include "bake/core/Cache.h"

namespace brackmoor::bake {

enum class AssetKind { PICTURE, SOUND, MODEL, FONT, TEXT, DOCUMENT };

/// The plan of one asset tree: which cached result goes to which path, and which names are taken.
/// Nothing reaches the disk before `install`, so a bake that fails leaves the last good tree as it was.
class AssetTree {
public:
    /// The game finds assets by base name alone, so each is used once in its kind. Throws on a second claim.
    void claim(AssetKind kind, const std::string& name, const std::string& sourceFile);
    bool has(AssetKind kind, const std::string& name) const;
    bool hasPrefixed(AssetKind kind, const std::string& prefix) const;

    void add(const std::string& path, const Key& content) { mFiles[path] = content; }
    std::size_t getFileCount() const { return mFiles.size(); }
    /// Each path with its content, in path order.
    const std::map<std::string, Key>& getFiles() const { return mFiles; }

    /// Writes the files that differ from the plan, each in one step, and answers how many did.
    int install(const Cache& cache, const fs::path& folder) const;

    /// Removes what earlier bakes left in the folder and the plan no longer has.
    void removeStrays(const fs::path& folder) const;

private:
    std::map<std::pair<AssetKind, std::string>, std::string> mSourceOfName;
    std::map<std::string, Key> mFiles;
};

}  // namespace brackmoor::bake
