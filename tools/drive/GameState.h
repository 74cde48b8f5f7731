#pragma once

#include <string>

#include "drive/Json.h"

namespace brackmoor::drive {

/// The current screen's id once it has loaded; empty before.
std::string getLoadedScreenId();

/// The text of an id in the game's language; empty until the texts have loaded.
std::string getGameText(const std::string& id);

/// The screen, the popup, the profile, the battle, how many objects and textures are alive, and the push notices that
/// the game has heard since it started.
Json describeState();

/// Has the notices that the backend client hears from now on kept for the state; once for each client started.
void keepNoticesHeard();

}  // namespace brackmoor::drive
