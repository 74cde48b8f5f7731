#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace brackmoor::server::social {

/// A square PNG of a soldier's head and shoulders. The same id always gives the same soldier.
std::vector<std::uint8_t> drawPortrait(std::string_view id, int size);

}  // namespace brackmoor::server::social
