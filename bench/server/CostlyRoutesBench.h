#pragma once

namespace brackmoor {

/// A player's social login and cheap search, each beside the same request with the server idle, while other clients
/// flood the server with the same costly requests: password checks, and sorted searches that skip far.
void measureCostlyRoutes();

}  // namespace brackmoor
