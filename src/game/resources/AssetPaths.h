#pragma once

#include <optional>
#include <string>

namespace brackmoor {

enum class ResourceType { TYPE_TEXTURE_PNG, TYPE_TEXTURE_JPG, TYPE_AUDIO, TYPE_SWF, TYPE_XML };

/// The rules that turn an asset's name into its storage path on this device.
namespace AssetPaths {

inline constexpr const char* PREFIX_TEXTURE_INIT = "textures/";
inline constexpr const char* PREFIX_TEXTURE = "textures_on_demand/";
inline constexpr const char* PREFIX_AUDIO = "audio_on_demand/";
inline constexpr const char* PREFIX_XML = "definitions_on_demand/";

/// The prefix, followed by the device's folder if it is one of the two texture prefixes.
std::string root(const std::string& prefix);

/// `name` is the path below the type's folder, without extension.
std::string file(const std::string& name, ResourceType type);

/// The folder of pictures that iPhones keep per model; none on other devices.
std::optional<std::string> specialScreenFolder(const std::string& name, const std::string& prefix = PREFIX_TEXTURE);

/// A picture of the per-model folder on iPhones, and of the ordinary texture folder elsewhere.
std::string specialFile(const std::string& name, const std::string& folder, ResourceType type);

/// Replaces every "{0}" by the asset scale.
std::string withScale(const std::string& path);

}  // namespace AssetPaths
}  // namespace brackmoor
