#pragma once

#include <filesystem>
#include <string_view>

namespace brackmoor {

/// Where, inside the storage folder, the player's files for somebody else's server are kept.
///
/// At login the server's collection, decks and gold replace the local ones, and the device id is the password there.
/// So each server gets a profile and a device id of its own, and the player's own game is left alone.
std::filesystem::path profileFolderFor(const std::filesystem::path& storage, std::string_view serverAddress);

}  // namespace brackmoor
