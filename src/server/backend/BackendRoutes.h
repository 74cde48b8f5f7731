#pragma once

#include <vector>

#include "server/service/Call.h"

namespace brackmoor::server {

/// Everything under /v1: accounts, records, the time and push.
std::vector<Route> backendRoutes();

}  // namespace brackmoor::server
