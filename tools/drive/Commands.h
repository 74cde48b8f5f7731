#pragma once

#include <string_view>

#include "drive/Json.h"

namespace brackmoor::drive {

class Driver;

/// Carries out one line of a script (see docs/driver.md) and answers what it has to tell, as an object.
/// Throws when the line is malformed, times out or expects what is not so.
Json runCommand(Driver& driver, std::string_view line);

}  // namespace brackmoor::drive
