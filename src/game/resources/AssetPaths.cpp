/*
 * Builds asset paths from a prefix, a name and the extension of the resource type. Texture
 * prefixes get the layout's on-demand part added by root, while others pass through unchanged. The
 * scale placeholder is filled in by withScale.
 */
#include "game/resources/AssetPaths.h"

#include <fmt/format.h>

#include "game/Main.h"
#include "game/utils/Utils.h"
#include "platform/core/Strings.h"

namespace brackmoor::AssetPaths {

namespace {

struct Kind {
    const char* prefix;
    const char* extension;
};

/// By `ResourceType`.
constexpr Kind KINDS[] = {
    {PREFIX_TEXTURE, ".png"},        {PREFIX_TEXTURE, ".jpg"}, {PREFIX_AUDIO, ".mp3"},
    {"swf_on_demand/{0}x/", ".xml"}, {PREFIX_XML, ".xml"},
};

// The enum value is the row number, so the rows of KINDS must stay in the order of ResourceType.
const Kind& kindOf(ResourceType type) {
    return KINDS[static_cast<std::size_t>(type)];
}

}  // namespace

std::string root(const std::string& prefix) {
    const bool isTexture = prefix == PREFIX_TEXTURE || prefix == PREFIX_TEXTURE_INIT;
    return isTexture ? prefix + Layout::getResourcesOnDemandPrefix() : prefix;
}

std::string file(const std::string& name, ResourceType type) {
    // The scale is filled in before the name is added, so a "{0}" within a name is left as it is.
    return withScale(root(kindOf(type).prefix)) + name + kindOf(type).extension;
}

std::optional<std::string> specialScreenFolder(const std::string& name, const std::string& prefix) {
    if (!Utils::isIphone()) return std::nullopt;
    return root(prefix) + "specialScreens/" + (Utils::isIphone4() ? "iPhone4/" : "iPhone5/") + name;
}

std::string specialFile(const std::string& name, const std::string& folder, ResourceType type) {
    // The folder is passed as the name, so on an iPhone 4 it lands under
    // "specialScreens/iPhone4/", and on other than iPhones directly under the texture root.
    return specialScreenFolder(folder).value_or(root(PREFIX_TEXTURE) + folder) + "/" + name + kindOf(type).extension;
}

std::string withScale(const std::string& path) {
    // With a factor of 1.5, "swf_on_demand/{0}x/" becomes "swf_on_demand/1.5x/".
    return replaceAll(path, "{0}", fmt::format("{}", Main::smScaleFactor));
}

}  // namespace brackmoor::AssetPaths
