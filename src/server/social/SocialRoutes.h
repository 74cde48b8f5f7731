#pragma once

#include <vector>

#include "server/service/Call.h"

namespace brackmoor::server {

/// The social network: signing in under /social, and its graph under /graph.
std::vector<Route> socialRoutes();

}  // namespace brackmoor::server
