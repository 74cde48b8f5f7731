#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace brackmoor::arena {

using Json = nlohmann::json;

/// Runs `task` for each number below `count` in a process of its own, `jobs` at a time, since a process can start the
/// game only once. The answers come in order. That of a task that throws or crashes has only an "error".
std::vector<Json> runApart(int count, int jobs, const std::function<Json(int)>& task);

}  // namespace brackmoor::arena
