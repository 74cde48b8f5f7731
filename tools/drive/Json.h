#pragma once

#include <nlohmann/json_fwd.hpp>

namespace brackmoor::drive {

/// Keeps its keys in the order written, since people read the answers too.
using Json = nlohmann::ordered_json;

}  // namespace brackmoor::drive
