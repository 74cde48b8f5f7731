#pragma once

#include <set>
#include <string>
#include <string_view>

namespace brackmoor {

/// Notes that the game asked for something that is not there: `kind` is "texture", "sound" or "text". The game goes
/// on without it, but a driven run fails. Each is traced once.
void reportMissingAsset(std::string_view kind, std::string_view name);

/// What was reported since the last call, each as "kind name".
std::set<std::string> takeMissingAssets();

}  // namespace brackmoor
