/*
 * Takes assets out of the manager by the files they came from: a path is listed, each file gives
 * an asset name, and the asset of that name is removed.
 */
#include "game/resources/KDAssetManager.h"

#include "game/config/KDDebug.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"

namespace brackmoor {

void KDAssetManager::removeAssetsFromFolder(const std::filesystem::path& fileOrFolder) {
    for (const auto& file : listOrLog(fileOrFolder)) removeWithName(file);
}

void KDAssetManager::removeDefinitions(const std::filesystem::path& fileOrFolder) {
    for (const auto& file : listOrLog(fileOrFolder)) removeXml(getAssetName(file));
}

std::string KDAssetManager::removeWithName(const std::filesystem::path& file, std::string name) {
    if (name.empty()) name = getAssetName(file);
    KDDebug::debugTrace("Autoremove from folder: " + name);

    // The extension decides the kind, in lower case so that "Theme.MP3" still counts as a sound.
    // An .xml file stands for a texture atlas here, whereas removeDefinitions takes it for a
    // document.
    const auto extension = toLowerCase(file.extension().string());
    if (extension == ".mp3") {
        removeSound(name);
    } else if (extension == ".xml") {
        removeTextureAtlas(name);
    } else {
        removeTexture(name);
    }
    return name;
}

std::string KDAssetManager::queueToString() const {
    std::string text;
    for (const auto& file : getQueue()) text += file.string() + ",";
    return text;
}

// A missing path is logged and gives an empty list, so the removal loops simply do nothing.
std::vector<std::filesystem::path> KDAssetManager::listOrLog(const std::filesystem::path& fileOrFolder) const {
    if (std::filesystem::exists(fileOrFolder)) return listFiles(fileOrFolder);
    log("File or directory not found: '" + fileOrFolder.string() + "'");
    return {};
}

}  // namespace brackmoor
